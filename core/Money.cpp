#include "core/NumberText.h"

#include "core/FixedText.h"

#include <array>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace merniks {

namespace {

// Below this the cents fit the fixed text that WriteCents writes.
constexpr double ExactCentsBelow = 1e16;

// The eight decimal digits of number < 10^8 as the bytes of a word, the first digit in its
// lowest byte, each byte the digit's value: the halves, quarters and digits are split all at
// once in lanes of the word, so the divisions do not wait on each other.
[[gnu::always_inline]] inline std::uint64_t DigitBytes(std::uint32_t number) {
    const std::uint64_t halves = number / 10000 | std::uint64_t{number % 10000} << 32;
    // x / 100 is x * 10486 >> 20 below 10^4, x / 10 is x * 103 >> 10 below 100.
    const std::uint64_t hundreds = (halves * 10486 >> 20) & 0x0000'007F'0000'007F;
    const std::uint64_t quarters = hundreds | (halves - hundreds * 100) << 16;
    const std::uint64_t tens = (quarters * 103 >> 10) & 0x000F'000F'000F'000F;
    return tens | (quarters - tens * 10) << 8;
}

constexpr std::uint64_t Zeros = 0x3030'3030'3030'3030; // eight '0's

// number < 10^8 as text at out, without leading zeros but at least one digit; returns the end.
// Writes 8 bytes at out.
[[gnu::always_inline]] inline char* WriteShort(char* out, std::uint32_t number) {
    const std::uint64_t digits = DigitBytes(number);
    // The leading zeros are the word's lowest zero bytes.
    const int zeros = digits == 0 ? 7 : std::countr_zero(digits) / 8;
    const std::uint64_t text = (digits >> 8 * zeros) + Zeros;
    std::memcpy(out, &text, sizeof text);
    return out + (8 - zeros);
}

// The cents as "units.cc" at out; returns the text's end. Writes 24 bytes at out. The digits go
// straight out as words: digits gathered in a buffer and copied as a block would be read back
// before their small stores retire, which stalls the copy.
char* WriteCents(char* out, std::uint64_t cents) {
    static_assert(std::endian::native == std::endian::little);
    const std::uint64_t units = cents / 100;
    constexpr std::uint64_t Block = 100'000'000;
    if (units < Block) {
        out = WriteShort(out, static_cast<std::uint32_t>(units));
    } else {
        // Below 10^14 units: at most six digits, then eight.
        out = WriteShort(out, static_cast<std::uint32_t>(units / Block));
        const std::uint64_t low = DigitBytes(static_cast<std::uint32_t>(units % Block)) + Zeros;
        std::memcpy(out, &low, sizeof low);
        out += sizeof low;
    }
    const auto hundredths = static_cast<std::uint32_t>(cents % 100);
    out[0] = '.';
    out[1] = static_cast<char>('0' + hundredths / 10);
    out[2] = static_cast<char>('0' + hundredths % 10);
    return out + 3;
}

#ifdef __SIZEOF_INT128__
__extension__ using Wide = unsigned __int128;

// At and above this every double is an integer and below it one fits Wide.
constexpr double WideBelow = 0x1p128;

// An integer double from 10^16 to below 2^128 as "digits.00" at out, from its bits in 16-digit
// blocks; returns the text's end.
char* WriteWhole(char* out, double value) {
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    const int exponent = static_cast<int>(bits >> 52) - 1075; // 1 to 75 here
    const std::uint64_t significand =
        (bits & ((std::uint64_t{1} << 52) - 1)) | (std::uint64_t{1} << 52);
    Wide number = Wide{significand} << exponent;
    constexpr std::uint64_t Block = 10'000'000'000'000'000; // 10^16
    std::array<std::uint64_t, 3> blocks;                    // 2^128 has 39 digits
    std::size_t count = 0;
    while (number >= Block) {
        blocks[count++] = static_cast<std::uint64_t>(number % Block);
        number /= Block;
    }
    const auto first = static_cast<std::uint64_t>(number);
    constexpr std::uint64_t Half = 100'000'000;
    if (first >= Half) {
        out = WriteShort(out, static_cast<std::uint32_t>(first / Half));
        const std::uint64_t low = DigitBytes(static_cast<std::uint32_t>(first % Half)) + Zeros;
        std::memcpy(out, &low, sizeof low);
        out += sizeof low;
    } else {
        out = WriteShort(out, static_cast<std::uint32_t>(first));
    }
    while (count > 0) {
        const std::uint64_t block = blocks[--count];
        const std::uint64_t high = DigitBytes(static_cast<std::uint32_t>(block / Half)) + Zeros;
        const std::uint64_t low = DigitBytes(static_cast<std::uint32_t>(block % Half)) + Zeros;
        std::memcpy(out, &high, sizeof high);
        std::memcpy(out + sizeof high, &low, sizeof low);
        out += sizeof high + sizeof low;
    }
    std::memcpy(out, ".00", 3);
    return out + 3;
}
#endif
} // namespace

char* WriteMoney(char* out, double value) {
    // The common case without the C library: the same digits, many times faster.
    if (value >= 0 && value < ExactCentsBelow && !std::signbit(value))
        return WriteCents(out, ExactScaled(value, 100));
#ifdef __SIZEOF_INT128__
    if (value >= ExactCentsBelow && value < WideBelow)
        return WriteWhole(out, value);
#endif
    // NaN comes from an infinite amount times an applied rate of 0.
    if (!std::isnan(value)) {
        FixedDigits fixed;
        const std::string_view text = WriteFixed(fixed, value, 2);
        if (text.size() <= MaxMoneyText) {
            std::memcpy(out, text.data(), text.size());
            return out + text.size();
        }
    }
    std::memcpy(out, MoneyOutOfRange.data(), MoneyOutOfRange.size());
    return out + MoneyOutOfRange.size();
}

std::string FormatMoney(double value) {
    std::array<char, MaxMoneyText> text;
    return std::string(text.data(), WriteMoney(text.data(), value));
}

} // namespace merniks
