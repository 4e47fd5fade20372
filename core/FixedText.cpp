#include "core/FixedText.h"

#include "core/BigInteger.h"

#include <array>
#include <cmath>
#include <cstddef>

namespace merniks {

namespace {

constexpr double TwoTo54 = 18014398509481984.0;

using Text = FixedDigits;

// Writes the digits of number before at, at least one; returns the new start.
std::size_t WriteDigits(Text& text, std::size_t at, std::uint64_t number, int least = 1) {
    for (int written = 0; number != 0 || written < least; ++written) {
        text[--at] = static_cast<char>('0' + number % 10);
        number /= 10;
    }
    return at;
}

// The decimal digits of an integer double of at least 2^54 before at: its significand shifted
// by its exponent, then divided by 10^9 until nothing is left.
std::size_t WriteInteger(Text& text, std::size_t at, double value) {
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    const int exponent = static_cast<int>(bits >> 52) - 1075; // 2 to 971 here
    const std::uint64_t significand =
        (bits & ((std::uint64_t{1} << 52) - 1)) | (std::uint64_t{1} << 52);
    BigInteger<34> number; // 53 + 971 bits
    number.Limbs = {static_cast<std::uint32_t>(significand),
                    static_cast<std::uint32_t>(significand >> 32)};
    number.Size = 2;
    ShiftLeft(number, static_cast<std::size_t>(exponent));
    while (number.Size > 0) {
        const std::uint32_t piece = DivideBy(number, 1'000'000'000);
        // Nine digits a piece, but the leading piece without its zeros.
        at = WriteDigits(text, at, piece, number.Size > 0 ? 9 : 1);
    }
    return at;
}

} // namespace

std::string FixedText(double value, int decimals) {
    FixedDigits room;
    return std::string(WriteFixed(room, value, decimals));
}

std::string_view WriteFixed(FixedDigits& text, double value, int decimals) {
    const bool negative = std::signbit(value);
    value = std::fabs(value);
    if (!std::isfinite(value))
        return negative ? (std::isinf(value) ? "-inf" : "-nan")
                        : (std::isinf(value) ? "inf" : "nan");
    // Written from the end: the decimals, the point, the integer digits, the sign.
    std::size_t at = text.size();
    const std::uint64_t scale = decimals == 2 ? 100 : decimals == 1 ? 10 : 1;
    // From 2^54 on a double is an integer, and its decimals are zeros.
    const bool small = value < TwoTo54;
    const std::uint64_t scaled = small ? ExactScaled(value, scale) : 0;
    at = WriteDigits(text, at, scaled % scale, decimals);
    if (decimals > 0)
        text[--at] = '.';
    at = small ? WriteDigits(text, at, scaled / scale) : WriteInteger(text, at, value);
    if (negative)
        text[--at] = '-';
    return std::string_view(text.data() + at, text.size() - at);
}

} // namespace merniks
