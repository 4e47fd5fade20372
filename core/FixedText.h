#pragma once

#include <array>
#include <charconv>
#include <limits>
#include <string>

namespace merniks {

// "%.Nf" of the C locale, whatever the locale: to_chars writes the exact digits with "." and
// rounds an exact half to even, as glibc's printf does. "inf" and "nan" as printf writes them.
template <int Decimals> std::string FixedText(double value) {
    static_assert(Decimals >= 0 && Decimals <= 2);
    // A sign, the integer digits of the largest double, the point and the decimals.
    constexpr int capacity = 1 + std::numeric_limits<double>::max_exponent10 + 1 + 1 + Decimals;
    std::array<char, capacity> buffer;
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                      std::chars_format::fixed, Decimals);
    return std::string(buffer.data(), result.ptr);
}

} // namespace merniks
