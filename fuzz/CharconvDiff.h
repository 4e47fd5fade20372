#pragma once

// The number text against the standard library's own conversions (to_chars and from_chars),
// which it once used: the same text for every double, the same value for every field text.
// Each check returns what differs, or an empty text. Used by fuzz_charconv_diff and, on the
// Windows build, by a randomised test under Wine.

#include "core/FixedText.h"
#include "core/NumberText.h"

#include <array>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>
#include <system_error>

namespace merniks::charconv_diff {

inline std::string Hex(double value) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%a", value);
    return buffer;
}

template <int Decimals> std::string CharconvFixed(double value) {
    std::array<char, 1 + std::numeric_limits<double>::max_exponent10 + 1 + 1 + Decimals> buffer;
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                      std::chars_format::fixed, Decimals);
    return std::string(buffer.data(), result.ptr);
}

// For every double but NaN, which the callers write themselves.
inline std::string FixedTextDifference(double value) {
    if (value != value)
        return {};
    std::string differences;
    if (FixedText<0>(value) != CharconvFixed<0>(value))
        differences += Hex(value) + " %.0f: \"" + FixedText<0>(value) + "\" against \"" +
                       CharconvFixed<0>(value) + "\"\n";
    if (FixedText<2>(value) != CharconvFixed<2>(value))
        differences += Hex(value) + " %.2f: \"" + FixedText<2>(value) + "\" against \"" +
                       CharconvFixed<2>(value) + "\"\n";
    return differences;
}

// from_chars reads the same longest leading decimal number; beyond the double range it gives
// no value, and ReadNumber must then give infinity or zero.
inline std::string ReadDifference(std::string_view text) {
    if (text.empty() || text[0] < '0' || text[0] > '9')
        return {};
    double expected = 0.0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), expected);
    const double read = ReadNumber(text);
    const std::string shown(text.substr(0, 80));
    if (result.ec == std::errc::result_out_of_range) {
        if (read != 0.0 && read != std::numeric_limits<double>::infinity())
            return "\"" + shown + "\": " + Hex(read) + " beyond the double range\n";
        return {};
    }
    if (result.ec != std::errc() || std::memcmp(&read, &expected, sizeof read) != 0)
        return "\"" + shown + "\": " + Hex(read) + " against " + Hex(expected) + "\n";
    return {};
}

} // namespace merniks::charconv_diff
