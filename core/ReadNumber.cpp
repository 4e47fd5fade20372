#include "core/NumberText.h"

#include "core/NearestDouble.h"

#include <algorithm>
#include <array>
#include <cfloat>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>

namespace merniks {
namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

std::int64_t SaturatingAdd(std::int64_t a, std::int64_t b) {
    constexpr auto max = std::numeric_limits<std::int64_t>::max();
    constexpr auto min = std::numeric_limits<std::int64_t>::min();
    if (b > 0 && a > max - b) {
        return max;
    }
    if (b < 0 && a < min - b) {
        return min;
    }
    return a + b;
}

// Any decimal exponent beyond this is as good as infinite: it is capped while it is read.
constexpr std::int64_t ExponentCap = 100'000'000'000'000'000;

// A midpoint between two doubles has at most 767 significant digits, so the first 800 digits
// and one more standing for all the nonzero digits after them round the same as the whole text.
constexpr std::size_t KeptDigits = 800;

// Beyond these decimal exponents the value is surely above the largest double (1.8e308) or
// below half the smallest subnormal (2.5e-324).
constexpr std::int64_t OverflowExponent = 310;
constexpr std::int64_t UnderflowExponent = -330;
static_assert(KeptDigits + 1 <= NearestDoubleMaxDigits &&
              OverflowExponent <= NearestDoubleMaxExponent &&
              UnderflowExponent >= NearestDoubleMinExponent);

// The leading "digits [. digits] [e [sign] digits]" of a text that starts with a digit, as
// significant digits d1 d2 ... (d1 nonzero) with the value 0.d1d2... * 10^PointExponent.
struct DecimalPrefix {
    std::string_view Integer;         // digits before the point
    std::string_view Fraction;        // digits after it
    std::size_t FirstSignificant = 0; // index into Integer then Fraction; past both if all zero
    std::int64_t PointExponent = 0;
};

std::int64_t ReadExponent(std::string_view text, std::size_t& pos) {
    // An "e" counts only when digits follow it, after an optional sign.
    std::size_t i = pos + 1;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    if (i >= text.size() || !IsDigit(text[i])) {
        return 0;
    }
    std::int64_t exponent = 0;
    for (; i < text.size() && IsDigit(text[i]); ++i) {
        exponent = std::min(exponent * 10 + (text[i] - '0'), ExponentCap);
    }
    pos = i;
    return negative ? -exponent : exponent;
}

DecimalPrefix ScanPrefix(std::string_view text) {
    std::size_t pos = 0;
    while (pos < text.size() && IsDigit(text[pos])) {
        ++pos;
    }
    DecimalPrefix prefix;
    prefix.Integer = text.substr(0, pos);
    if (pos < text.size() && text[pos] == '.') {
        const std::size_t begin = ++pos;
        while (pos < text.size() && IsDigit(text[pos])) {
            ++pos;
        }
        prefix.Fraction = text.substr(begin, pos - begin);
    }
    std::int64_t exponent = 0;
    if (pos < text.size() && (text[pos] == 'e' || text[pos] == 'E')) {
        exponent = ReadExponent(text, pos);
    }

    const std::size_t integerZeros = prefix.Integer.find_first_not_of('0');
    if (integerZeros != std::string_view::npos) {
        prefix.FirstSignificant = integerZeros;
        const auto integerDigits = static_cast<std::int64_t>(prefix.Integer.size() - integerZeros);
        prefix.PointExponent = SaturatingAdd(exponent, integerDigits);
        return prefix;
    }
    const std::size_t fractionZeros = prefix.Fraction.find_first_not_of('0');
    if (fractionZeros == std::string_view::npos) {
        prefix.FirstSignificant = prefix.Integer.size() + prefix.Fraction.size();
        return prefix;
    }
    prefix.FirstSignificant = prefix.Integer.size() + fractionZeros;
    prefix.PointExponent = SaturatingAdd(exponent, -static_cast<std::int64_t>(fractionZeros));
    return prefix;
}

// Correctly rounded conversion of a prefix within the double range.
double Convert(const DecimalPrefix& prefix) {
    // The kept digits and a sticky digit.
    std::array<char, KeptDigits + 1> digits{};
    std::size_t length = 0;
    const std::size_t total = prefix.Integer.size() + prefix.Fraction.size();
    for (std::size_t i = prefix.FirstSignificant; i < total; ++i) {
        const char digit = i < prefix.Integer.size() ? prefix.Integer[i]
                                                     : prefix.Fraction[i - prefix.Integer.size()];
        if (length < KeptDigits) {
            digits[length++] = digit;
        } else if (digit != '0') {
            digits[length++] = '1';
            break;
        }
    }
    return NearestDouble(std::string_view(digits.data(), length), prefix.PointExponent);
}

// Clinger's fast path: up to 19 significant digits that form an integer m of at most 2^53, and a
// power of ten p up to 22, are exact doubles, so m * 10^p and m / 10^p, each rounded once by the
// hardware, are the correctly rounded value. Only where double arithmetic rounds at 53 bits.
std::optional<double> FastConvert(const DecimalPrefix& prefix) {
#if FLT_EVAL_METHOD == 0
    constexpr std::array<double, 23> powers = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                               1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                               1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    const std::size_t total = prefix.Integer.size() + prefix.Fraction.size();
    const std::size_t count = total - prefix.FirstSignificant;
    if (count > 19)
        return std::nullopt;
    std::uint64_t m = 0;
    for (std::size_t i = prefix.FirstSignificant; i < total; ++i) {
        const char digit = i < prefix.Integer.size() ? prefix.Integer[i]
                                                     : prefix.Fraction[i - prefix.Integer.size()];
        m = m * 10 + static_cast<std::uint64_t>(digit - '0');
    }
    const std::int64_t power = prefix.PointExponent - static_cast<std::int64_t>(count);
    if (m > (std::uint64_t{1} << 53) || power < -22 || power > 22)
        return std::nullopt;
    const auto value = static_cast<double>(m);
    return power >= 0 ? value * powers[static_cast<std::size_t>(power)]
                      : value / powers[static_cast<std::size_t>(-power)];
#else
    (void)prefix;
    return std::nullopt;
#endif
}

} // namespace

double ReadNumber(std::string_view text) {
    if (text.empty() || !IsDigit(text.front())) {
        return 0.0;
    }
    const DecimalPrefix prefix = ScanPrefix(text);
    if (prefix.FirstSignificant == prefix.Integer.size() + prefix.Fraction.size()) {
        return 0.0;
    }
    if (prefix.PointExponent > OverflowExponent) {
        return std::numeric_limits<double>::infinity();
    }
    if (prefix.PointExponent < UnderflowExponent) {
        return 0.0;
    }
    if (const std::optional<double> fast = FastConvert(prefix))
        return *fast;
    return Convert(prefix);
}

} // namespace merniks
