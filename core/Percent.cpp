#include "core/NumberText.h"

#include "core/BigInteger.h"
#include "core/Extended.h"
#include "core/FixedText.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

namespace merniks {

std::string FormatPercent(double rate) {
    // A product with 100 is exact in 64 bits, so this is one rounding to double.
    const double percent = (Extended(rate) * Extended(100.0)).ToDouble();
    // One text for every NaN: its sign and payload differ between the two extended paths.
    if (std::isnan(percent)) {
        return "nan";
    }
    return FixedText<0>(percent);
}

double PercentToRate(double percent) {
    // One rounding of the product with the double nearest 0.01; 35 * 0.01 is one unit in the
    // last place above 35 / 100, and that shows in the cents.
    return percent * 0.01;
}

namespace {

// The exact decimal digits of a finite value below 2^53: its integer part and every digit of its
// fraction, without trailing zeros. A double's fraction m / 2^s is m * 5^s / 10^s.
struct ExactDigits {
    std::uint64_t Whole = 0;
    std::string Fraction;
};

ExactDigits DigitsOf(double value) {
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    const auto biased = static_cast<int>(bits >> 52);
    const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
    const std::uint64_t significand = biased == 0 ? fraction : fraction | (std::uint64_t{1} << 52);
    const int shift = 1075 - (biased == 0 ? 1 : biased);
    ExactDigits digits;
    if (shift <= 0) {
        digits.Whole = significand << -shift;
        return digits;
    }
    const std::uint64_t whole = shift >= 64 ? 0 : significand >> shift;
    std::uint64_t rest = shift >= 64 ? significand : significand - (whole << shift);
    digits.Whole = whole;
    BigInteger<116> scaled; // 53 bits times 5^1074
    scaled.Limbs = {static_cast<std::uint32_t>(rest), static_cast<std::uint32_t>(rest >> 32)};
    scaled.Size = rest == 0 ? 0 : (rest >> 32) != 0 ? 2 : 1;
    for (int i = 0; i < shift && scaled.Size > 0; ++i)
        MultiplyAdd(scaled, 5, 0);
    std::string text(static_cast<std::size_t>(shift), '0');
    for (std::size_t at = text.size(); scaled.Size > 0;) {
        std::uint32_t piece = DivideBy(scaled, 1'000'000'000);
        for (int i = 0; i < 9 && at > 0; ++i, piece /= 10)
            text[--at] = static_cast<char>('0' + piece % 10);
    }
    text.erase(text.find_last_not_of('0') + 1);
    digits.Fraction = std::move(text);
    return digits;
}

// The value to `decimals` places, a half rounded up, as fixed text.
std::string Rounded(const ExactDigits& digits, std::size_t decimals) {
    std::string fraction = digits.Fraction.substr(0, decimals);
    std::uint64_t whole = digits.Whole;
    if (decimals < digits.Fraction.size() && digits.Fraction[decimals] >= '5') {
        std::size_t at = fraction.size();
        while (at > 0 && fraction[at - 1] == '9')
            fraction[--at] = '0';
        if (at > 0)
            ++fraction[at - 1];
        else
            ++whole;
    }
    std::string text = std::to_string(whole);
    if (!fraction.empty())
        text += '.' + fraction;
    return text;
}

} // namespace

std::string PercentText(double rate) {
    const double percent = (Extended(rate) * Extended(100.0)).ToDouble();
    if (!(percent >= 0 && percent < 9007199254740992.0))
        return FormatPercent(rate);
    const auto readsBack = [rate](const std::string& text) {
        return PercentToRate(ReadNumber(text)) == rate;
    };
    // The percentages that give this rate lie next to its product with 100.
    std::vector<ExactDigits> near;
    double below = percent;
    double above = percent;
    for (int step = 0; step < 3; ++step) {
        for (const double candidate : {below, above})
            if (candidate >= 0 && PercentToRate(candidate) == rate)
                near.push_back(DigitsOf(candidate));
        below = std::nextafter(below, 0.0);
        above = std::nextafter(above, 100.0 * 2);
    }
    std::size_t longest = 0;
    for (const ExactDigits& digits : near)
        longest = std::max(longest, digits.Fraction.size());
    for (std::size_t decimals = 0; decimals <= longest; ++decimals)
        for (const ExactDigits& digits : near)
            if (std::string text = Rounded(digits, decimals); readsBack(text))
                return text;
    return FormatPercent(rate);
}

} // namespace merniks
