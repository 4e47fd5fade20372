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
// display order, under the same field names in every format. Buffers its output. Writes nothing
// before the first record or the end, so that an input error before any record leaves no CSV
// header and no "[" behind.
class RecordWriter {
public:
    RecordWriter(OutputFormat format, Variant columns, std::FILE* out);
    // Each returns false once a write to the output failed; Reason() is its errno.
    bool Write(const TaxBreakdown& direct, const TaxBreakdown& reverse);
    // Writes what is buffered, for a reader waiting on each record.
    bool Flush();
    // The complete output's end: the CSV header if no record came, JSON's closing bracket.
    bool End();
    // The records so far, and no end that would pass them for a complete output.
    bool Abandon();
    bool Good() const { return Ok; }
    int Reason() const { return Error; }

    static std::span<const std::string_view> FieldNames(Variant columns);

private:
    void Begin();
    void Field(std::size_t index, double value);
    void Put(std::string_view text);
    void Pass(); // the buffer to the stream
    void Failed(int error);

    OutputFormat Format;
    std::span<const std::string_view> Names;
    bool Direct;
    bool Reverse;
    std::FILE* Out;
    std::vector<char> Buffer; // room for a flush's worth and one more record
    std::size_t Used = 0;
    std::size_t Records = 0;
    bool Begun = false;
    bool Ok = true;
    int Error = 0; // errno of the failed write
};

} // namespace merniks
