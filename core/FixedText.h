#pragma once

#include <array>
#include <clocale>
#include <cstdio>
#include <limits>
#include <string>
#include <string_view>

namespace merniks {

// "%.Nf" of the C locale, whatever the locale. The C library's printf writes the exact digits
// and rounds an exact half to even (glibc's, and MinGW's own, which its C++ headers choose over
// msvcrt's); of the locale only the decimal point shows in "%f", and it is put back to ".".
// "inf" as printf writes it; the callers give NaN a text of their own.
template <int Decimals> std::string FixedText(double value) {
    static_assert(Decimals >= 0 && Decimals <= 2);
    // A sign, the 309 integer digits of the largest double, the point, the decimals and the NUL.
    constexpr int capacity = 1 + std::numeric_limits<double>::max_exponent10 + 1 + 1 + Decimals + 1;
    std::array<char, capacity> buffer;
    const int length = std::snprintf(buffer.data(), buffer.size(), "%.*f", Decimals, value);
    if (length < 0 || length >= capacity)
        return {};
    std::string text(buffer.data(), static_cast<std::size_t>(length));
    const std::string_view point = std::localeconv()->decimal_point;
    if (Decimals > 0 && !point.empty() && point != ".") {
        const std::size_t at = text.find(point);
        if (at != std::string::npos)
            text = text.substr(0, at) + '.' + text.substr(at + point.size());
    }
    return text;
}

} // namespace merniks
