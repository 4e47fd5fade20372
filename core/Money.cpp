#include "core/NumberText.h"

#include "core/FixedText.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace merniks {

namespace {
// The longest text a result field takes: every value below 10^252 fits.
constexpr std::size_t MaxMoneyText = 255;

// Below this, value * 100 of a double's significand fits 64 bits and the cents are exact integers.
constexpr double ExactCentsBelow = 1e16;

// value * 100 rounded to an integer, ties to even, from the exact binary value: the cents
// "%.2f" writes. For 0 <= value < ExactCentsBelow.
std::uint64_t ExactCents(double value) {
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits); // the web build's library has no std::bit_cast
    const auto biased = static_cast<int>(bits >> 52);
    const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
    // value = significand * 2^exponent
    const std::uint64_t significand = biased == 0 ? fraction : fraction | (std::uint64_t{1} << 52);
    const int exponent = (biased == 0 ? 1 : biased) - 1075;
    const std::uint64_t scaled = significand * 100; // below 2^60
    if (exponent >= 0)
        return scaled << exponent;
    const int shift = -exponent;
    if (shift > 61) // the product is below half a cent
        return 0;
    const std::uint64_t whole = scaled >> shift;
    const std::uint64_t rest = scaled - (whole << shift);
    const std::uint64_t half = std::uint64_t{1} << (shift - 1);
    return whole + ((rest > half || (rest == half && (whole & 1) != 0)) ? 1 : 0);
}

std::string CentsText(std::uint64_t cents) {
    std::array<char, 24> digits;
    std::size_t at = digits.size();
    const auto put = [&](std::uint64_t digit) { digits[--at] = static_cast<char>('0' + digit); };
    put(cents % 10);
    put(cents / 10 % 10);
    digits[--at] = '.';
    std::uint64_t units = cents / 100;
    do {
        put(units % 10);
        units /= 10;
    } while (units != 0);
    return std::string(digits.data() + at, digits.size() - at);
}
} // namespace

std::string FormatMoney(double value) {
    // The common case without the C library: the same digits, many times faster.
    if (value >= 0 && value < ExactCentsBelow && !std::signbit(value))
        return CentsText(ExactCents(value));
    // NaN comes from an infinite amount times an applied rate of 0.
    if (std::isnan(value)) {
        return std::string(MoneyOutOfRange);
    }
    std::string text = FixedText<2>(value);
    if (text.size() > MaxMoneyText) {
        return std::string(MoneyOutOfRange);
    }
    return text;
}

} // namespace merniks
