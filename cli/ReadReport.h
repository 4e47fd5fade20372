#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

namespace merniks {

// Where an amount was read from, for a report: "FILE: line N", "line N" on standard input, or
// the Nth amount on the command line.
struct AmountPlace {
    std::string_view File; // empty for standard input and the command line
    bool CommandLine = false;
    std::uint64_t Number = 0;
};

// Tells on stderr of amounts that read only in part: what was there and what it read as, for the
// first few; then how many more. Under --strict such an amount is refused instead.
class ReadReport {
public:
    ReadReport(std::FILE* err, bool strict) : Err(err), Strict(strict) {}
    void PartlyRead(const AmountPlace& place, std::string_view head, bool headIsAll, double value);
    // The count of those not told; call once, at the end.
    void Finish();
    std::uint64_t Count() const { return Seen; }

    static constexpr std::uint64_t MaxTold = 10;

private:
    std::FILE* Err;
    bool Strict;
    std::uint64_t Seen = 0;
};

// text in double quotes, cut to a few dozen bytes at a character's start, with control bytes,
// quotes and backslashes escaped: input shown on a terminal must not drive it.
std::string QuotedText(std::string_view text, bool isAll);

} // namespace merniks
