#include "core/FixedText.h"

#include <array>
#include <cmath>
#include <cstddef>

namespace merniks {

namespace {

constexpr double TwoTo54 = 18014398509481984.0;

// A sign, the 309 integer digits of the largest double, the point and two decimals.
using Text = std::array<char, 1 + 309 + 1 + 2>;

// Writes the digits of number before at, at least one; returns the new start.
std::size_t WriteDigits(Text& text, std::size_t at, std::uint64_t number, int least = 1) {
    for (int written = 0; number != 0 || written < least; ++written) {
        text[--at] = static_cast<char>('0' + number % 10);
        number /= 10;
    }
    return at;
}

// The decimal digits of an integer double of at least 2^54 before at: its significand shifted
// by its exponent in 32-bit limbs, then divided by 10^9 until nothing is left.
std::size_t WriteInteger(Text& text, std::size_t at, double value) {
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    const int exponent = static_cast<int>(bits >> 52) - 1075; // 2 to 971 here
    const std::uint64_t significand =
        (bits & ((std::uint64_t{1} << 52) - 1)) | (std::uint64_t{1} << 52);
    std::array<std::uint32_t, 34> limbs{}; // 53 + 971 bits
    const int part = exponent % 32;
    std::size_t used = static_cast<std::size_t>(exponent / 32);
    std::uint64_t carry = 0;
    for (const std::uint64_t piece : {significand & 0xFFFF'FFFF, significand >> 32}) {
        const std::uint64_t moved = (piece << part) | carry;
        limbs[used++] = static_cast<std::uint32_t>(moved);
        carry = moved >> 32;
    }
    if (carry != 0)
        limbs[used++] = static_cast<std::uint32_t>(carry);
    while (used > 0) {
        std::uint64_t remainder = 0;
        for (std::size_t i = used; i-- > 0;) {
            const std::uint64_t current = (remainder << 32) | limbs[i];
            limbs[i] = static_cast<std::uint32_t>(current / 1'000'000'000);
            remainder = current % 1'000'000'000;
        }
        while (used > 0 && limbs[used - 1] == 0)
            --used;
        // Nine digits a piece, but the leading piece without its zeros.
        at = WriteDigits(text, at, remainder, used > 0 ? 9 : 1);
    }
    return at;
}

} // namespace

std::string FixedText(double value, int decimals) {
    const bool negative = std::signbit(value);
    value = std::fabs(value);
    if (!std::isfinite(value))
        return negative ? (std::isinf(value) ? "-inf" : "-nan")
                        : (std::isinf(value) ? "inf" : "nan");
    // Written from the end: the decimals, the point, the integer digits, the sign.
    Text text;
    std::size_t at = text.size();
    if (value < TwoTo54) {
        std::uint64_t scaled = ExactScaled(value, decimals == 2 ? 100 : decimals == 1 ? 10 : 1);
        for (int i = 0; i < decimals; ++i) {
            text[--at] = static_cast<char>('0' + scaled % 10);
            scaled /= 10;
        }
        if (decimals > 0)
            text[--at] = '.';
        at = WriteDigits(text, at, scaled);
    } else {
        for (int i = 0; i < decimals; ++i)
            text[--at] = '0';
        if (decimals > 0)
            text[--at] = '.';
        at = WriteInteger(text, at, value);
    }
    if (negative)
        text[--at] = '-';
    return std::string(text.data() + at, text.size() - at);
}

} // namespace merniks
