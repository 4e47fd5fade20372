#pragma once

#include "cli/CalcOptions.h"
#include "core/Tax.h"

#include <cstdio>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace merniks {

// Writes one record per amount: the computed columns' values as the window shows them, in its
// display order, under the same field names in every format. Buffers its output.
class RecordWriter {
public:
    RecordWriter(OutputFormat format, Variant columns, std::FILE* out);
    void Begin();
    void Write(const TaxBreakdown& direct, const TaxBreakdown& reverse);
    void End();
    // False once a write to the output failed.
    bool Good() const { return Ok; }

    static std::span<const std::string_view> FieldNames(Variant columns);

private:
    void Field(std::size_t index, double value);
    void Put(std::string_view text);
    void Flush();

    OutputFormat Format;
    std::span<const std::string_view> Names;
    bool Direct;
    bool Reverse;
    std::FILE* Out;
    std::vector<char> Buffer; // room for a flush's worth and one more record
    std::size_t Used = 0;
    std::size_t Records = 0;
    bool Ok = true;
};

} // namespace merniks
