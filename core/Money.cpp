#include "core/NumberText.h"

#include "core/FixedText.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace merniks {

namespace {

// Below this the cents fit the fixed text that WriteCents writes.
constexpr double ExactCentsBelow = 1e16;

// The cents as "units.cc" at out, two digits at a time from the end; returns the text's end.
// Writes a fixed 24 bytes at out, so that the copy is a few moves and no call.
char* WriteCents(char* out, std::uint64_t cents) {
    static constexpr char Pairs[] = "00010203040506070809101112131415161718192021222324"
                                    "25262728293031323334353637383940414243444546474849"
                                    "50515253545556575859606162636465666768697071727374"
                                    "75767778798081828384858687888990919293949596979899";
    constexpr std::size_t Width = 24; // cents below 2^64 have at most 20 digits and a point
    std::array<char, 2 * Width> text;
    std::size_t at = Width - 2;
    std::memcpy(text.data() + at, Pairs + 2 * (cents % 100), 2);
    text[--at] = '.';
    std::uint64_t units = cents / 100;
    while (units >= 100) {
        at -= 2;
        std::memcpy(text.data() + at, Pairs + 2 * (units % 100), 2);
        units /= 100;
    }
    if (units >= 10) {
        at -= 2;
        std::memcpy(text.data() + at, Pairs + 2 * units, 2);
    } else {
        text[--at] = static_cast<char>('0' + units);
    }
    std::memcpy(out, text.data() + at, Width);
    return out + (Width - at);
}
} // namespace

char* WriteMoney(char* out, double value) {
    // The common case without the C library: the same digits, many times faster.
    if (value >= 0 && value < ExactCentsBelow && !std::signbit(value))
        return WriteCents(out, ExactScaled(value, 100));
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
