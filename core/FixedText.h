#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace merniks {

// value * scale rounded to an integer, ties to even, from the exact binary value: the digits
// "%.Nf" writes for scale 10^N. For 0 <= value < 2^54 and scale <= 100, where the product
// fits 64 bits.
inline std::uint64_t ExactScaled(double value, std::uint64_t scale) {
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits); // the web build's library has no std::bit_cast
    const auto biased = static_cast<int>(bits >> 52);
    const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
    // value = significand * 2^-shift, and shift >= -1 below 2^54
    const std::uint64_t significand = biased == 0 ? fraction : fraction | (std::uint64_t{1} << 52);
    const int shift = 1075 - (biased == 0 ? 1 : biased);
    const std::uint64_t scaled = significand * scale; // below 2^60
    if (shift <= 0)
        return scaled << -shift;
    if (shift > 61) // the product is below one half
        return 0;
    const std::uint64_t whole = scaled >> shift;
    const std::uint64_t rest = scaled - (whole << shift);
    const std::uint64_t half = std::uint64_t{1} << (shift - 1);
    return whole + ((rest > half || (rest == half && (whole & 1) != 0)) ? 1 : 0);
}

// "%.Nf" of the C locale for N of 0 to 2: the exact digits, an exact half rounded to even, a
// minus sign on every negative value and on -0, and "inf" as printf writes it. Without the C
// library's printf, whose floating-point code is most of a small program. The callers give NaN
// a text of their own.
std::string FixedText(double value, int decimals);

// Room for any such text: a sign, the 309 integer digits of the largest double, the point and
// two decimals.
using FixedDigits = std::array<char, 1 + 309 + 1 + 2>;
// The same text, written into room, without allocating; it is the end of room.
std::string_view WriteFixed(FixedDigits& room, double value, int decimals);

template <int Decimals> std::string FixedText(double value) {
    static_assert(Decimals >= 0 && Decimals <= 2);
    return FixedText(value, Decimals);
}

} // namespace merniks
