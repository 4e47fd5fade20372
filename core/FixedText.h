#pragma once

#include <array>
#include <charconv>
#include <limits>
#include <string>

#if defined(__EMSCRIPTEN__)
#include <cstdio>
#endif

namespace merniks {

// "%.Nf" of the C locale, whatever the locale: to_chars writes the exact digits with "." and
// rounds an exact half to even, as glibc's printf does. "inf" and "nan" as printf writes them.
template <int Decimals> std::string FixedText(double value) {
    static_assert(Decimals >= 0 && Decimals <= 2);
    // A sign, the integer digits of the largest double, the point and the decimals.
    constexpr int capacity = 1 + std::numeric_limits<double>::max_exponent10 + 1 + 1 + Decimals;
#if defined(__EMSCRIPTEN__)
    // Its C++ library has no floating to_chars; its C library formats exactly, half to even,
    // and always with ".", as it has no numeric locale.
    std::array<char, capacity + 1> buffer;
    const int length = std::snprintf(buffer.data(), buffer.size(), "%.*f", Decimals, value);
    return std::string(buffer.data(), static_cast<std::size_t>(length));
#else
    std::array<char, capacity> buffer;
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                      std::chars_format::fixed, Decimals);
    return std::string(buffer.data(), result.ptr);
#endif
}

} // namespace merniks
