#include "core/NumberScanner.h"

#include "core/NearestDouble.h"
#include "core/NumberText.h"

#include <algorithm>
#include <cfloat>
#include <charconv>
#include <cstring>
#include <limits>

namespace merniks {
namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Any decimal exponent beyond this is as good as infinite: it is capped while it is read.
constexpr std::int64_t ExponentCap = 100'000'000'000'000'000;

// Beyond these decimal exponents the value is surely above the largest double (1.8e308) or
// below half the smallest subnormal (2.5e-324).
constexpr std::int64_t OverflowExponent = 310;
constexpr std::int64_t UnderflowExponent = -330;
static_assert(NumberScanner::KeptDigits + 1 <= NearestDoubleMaxDigits &&
              OverflowExponent <= NearestDoubleMaxExponent &&
              UnderflowExponent >= NearestDoubleMinExponent);

// Clinger's fast path takes up to this many digits, which fit an unsigned 64-bit integer.
constexpr std::uint64_t FastDigits = 19;

std::int64_t SaturatingAdd(std::int64_t a, std::int64_t b) {
    constexpr auto max = std::numeric_limits<std::int64_t>::max();
    constexpr auto min = std::numeric_limits<std::int64_t>::min();
    if (b > 0 && a > max - b)
        return max;
    if (b < 0 && a < min - b)
        return min;
    return a + b;
}

std::int64_t Clamped(std::uint64_t count) {
    return static_cast<std::int64_t>(
        std::min<std::uint64_t>(count, std::numeric_limits<std::int64_t>::max()));
}

bool IsExponentMark(char c) {
    return c == 'e' || c == 'E';
}

} // namespace

void NumberScanner::TakeDigits(const char* first, const char* last, bool inFraction) {
    if (Significant == 0) {
        const char* const zeros = first;
        while (first != last && *first == '0')
            ++first;
        if (inFraction)
            FractionZeros += static_cast<std::uint64_t>(first - zeros);
        if (first == last)
            return;
        IntegerSignificant = !inFraction;
    }
    const auto count = static_cast<std::size_t>(last - first);
    if (!inFraction)
        IntegerDigits += count;
    // The first FastDigits go into Leading only; Digits gets them when more follow.
    const std::size_t fast =
        Significant < FastDigits ? std::min<std::size_t>(count, FastDigits - Significant) : 0;
    for (const char* at = first; at != first + fast; ++at)
        Leading = Leading * 10 + static_cast<std::uint64_t>(*at - '0');
    Significant += fast;
    first += fast;
    if (first == last)
        return;
    if (Significant == FastDigits) {
        Kept = static_cast<std::size_t>(
            std::to_chars(Digits.data(), Digits.data() + FastDigits, Leading).ptr - Digits.data());
        Significant = FastDigits + 1;
    }
    if (Kept >= KeptDigits) {
        // Only whether a digit beyond the kept ones is nonzero matters.
        if (Kept == KeptDigits && std::any_of(first, last, [](char c) { return c != '0'; }))
            Digits[Kept++] = '1';
        return;
    }
    const std::size_t taken = std::min<std::size_t>(last - first, KeptDigits - Kept);
    std::memcpy(Digits.data() + Kept, first, taken);
    Kept += taken;
    if (first + taken != last && std::any_of(first + taken, last, [](char c) { return c != '0'; }))
        Digits[Kept++] = '1';
}

void NumberScanner::Feed(std::string_view piece) {
    const char* at = piece.data();
    const char* const end = at + piece.size();
    while (at != end) {
        switch (Now) {
        case State::Start:
            if (!IsDigit(*at)) {
                Now = State::Done;
                return;
            }
            Now = State::Integer;
            break;
        case State::Integer:
        case State::Fraction: {
            const char* const run = at;
            while (at != end && IsDigit(*at))
                ++at;
            TakeDigits(run, at, Now == State::Fraction);
            if (at == end)
                return;
            if (*at == '.' && Now == State::Integer) {
                Now = State::Fraction;
            } else if (IsExponentMark(*at)) {
                Now = State::ExponentMark;
            } else {
                Now = State::Done;
                return;
            }
            ++at;
            break;
        }
        case State::ExponentMark:
            if (*at == '+' || *at == '-') {
                NegativeExponent = *at++ == '-';
                Now = State::ExponentSign;
                break;
            }
            [[fallthrough]];
        case State::ExponentSign:
            // An "e" counts only when digits follow it; Exponent stays 0 without them.
            Now = IsDigit(*at) ? State::ExponentDigits : State::Done;
            if (Now == State::Done)
                return;
            break;
        case State::ExponentDigits:
            for (; at != end && IsDigit(*at); ++at)
                Exponent = std::min<std::int64_t>(Exponent * 10 + (*at - '0'), ExponentCap);
            if (at != end)
                Now = State::Done;
            return;
        case State::Done:
            return;
        }
    }
}

// The value is 0.d1d2... * 10^PointExponent() for the significant digits d1 d2 ...
std::int64_t NumberScanner::PointExponent() const {
    const std::int64_t exponent = NegativeExponent ? -Exponent : Exponent;
    return IntegerSignificant ? SaturatingAdd(exponent, Clamped(IntegerDigits))
                              : SaturatingAdd(exponent, -Clamped(FractionZeros));
}

double NumberScanner::Value() const {
    if (Significant == 0)
        return 0.0;
    const std::int64_t point = PointExponent();
    if (point > OverflowExponent)
        return std::numeric_limits<double>::infinity();
    if (point < UnderflowExponent)
        return 0.0;
#if FLT_EVAL_METHOD == 0
    // Clinger's fast path: an integer m of at most 2^53 and a power of ten p up to 22 are exact
    // doubles, so m * 10^p and m / 10^p, each rounded once by the hardware, are the correctly
    // rounded value. Only where double arithmetic rounds at 53 bits.
    constexpr double powers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                 1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    const std::int64_t power = point - static_cast<std::int64_t>(Significant);
    if (Significant <= FastDigits && Leading <= (std::uint64_t{1} << 53) && power >= -22 &&
        power <= 22) {
        const auto m = static_cast<double>(Leading);
        return power >= 0 ? m * powers[power] : m / powers[-power];
    }
#endif
    if (Significant <= FastDigits) {
        // The digits are all in Leading, its first one nonzero.
        std::array<char, FastDigits> leading;
        const char* end = std::to_chars(leading.data(), leading.data() + FastDigits, Leading).ptr;
        return NearestDouble(std::string_view(leading.data(), end - leading.data()), point);
    }
    return NearestDouble(std::string_view(Digits.data(), Kept), point);
}

double ReadNumber(std::string_view text) {
    NumberScanner scanner;
    scanner.Feed(text);
    return scanner.Value();
}

} // namespace merniks
