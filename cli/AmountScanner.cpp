/*
 * Turns a number line that arrives in pieces into a double, with bounded memory. Feed passes each
 * character to Take, a state machine that sorts it into integer, fraction or exponent, and Digit
 * keeps a digit or merely counts it. The whole state lives in members, so a line may be split
 * between any two characters. Finish must follow the line's last piece: it rebuilds a short
 * equivalent text, resets the scanner and leaves the rounding to ReadNumber.
 */
#include "cli/AmountScanner.h"

#include "core/NumberText.h"

#include <algorithm>
#include <limits>

namespace merniks {

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// As in ReadNumber: more digits than this, plus one standing for the rest, round like all.
constexpr std::size_t KeptDigits = 800;
// An exponent beyond this is as good as infinite; ReadNumber caps it the same way.
constexpr std::int64_t ExponentCap = 100'000'000'000'000'000;

// The limits are tested before adding, since signed overflow is undefined.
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

} // namespace

void AmountScanner::Feed(std::string_view piece) {
    for (const char c : piece) {
        // Once the number has ended, the rest of the line cannot change it: "12abc3" gives 12.
        if (Now == State::Done)
            return;
        Take(c);
    }
}

void AmountScanner::Digit(char c, bool inFraction) {
    // Leading zeros are dropped, but those after the point are counted because they shift the
    // value: 0.0025 keeps "25" with FractionZeros 2.
    if (Significant.empty()) {
        if (c == '0') {
            if (inFraction)
                ++FractionZeros;
            return;
        }
        IntegerSignificant = !inFraction;
    }
    // Counted even past KeptDigits, so dropped digits still add to the magnitude.
    if (!inFraction)
        ++IntegerDigits;
    if (Significant.size() < KeptDigits)
        Significant.push_back(c);
    else if (c != '0')
        Sticky = true;
}

void AmountScanner::Take(char c) {
    switch (Now) {
    case State::Start:
        Now = IsDigit(c) ? State::Integer : State::Done;
        if (Now == State::Integer)
            Digit(c, false);
        return;
    case State::Integer:
    case State::Fraction:
        if (IsDigit(c))
            Digit(c, Now == State::Fraction);
        else if (c == '.' && Now == State::Integer)
            Now = State::Fraction;
        else if (c == 'e' || c == 'E')
            Now = State::ExponentMark;
        else
            Now = State::Done;
        return;
    case State::ExponentMark:
        if (c == '+' || c == '-') {
            NegativeExponent = c == '-';
            Now = State::ExponentSign;
            return;
        }
        [[fallthrough]];
    case State::ExponentSign:
    case State::ExponentDigits:
        if (IsDigit(c)) {
            // Capping at each digit keeps the product within 64 bits: at most 10^18 + 9.
            Exponent = std::min<std::int64_t>(Exponent * 10 + (c - '0'), ExponentCap);
            Now = State::ExponentDigits;
        } else {
            Now = State::Done;
        }
        return;
    case State::Done:
        return;
    }
}

double AmountScanner::Finish() {
    // An "e" counts only with digits after it; Exponent stays 0 without them.
    const std::int64_t exponent = NegativeExponent ? -Exponent : Exponent;
    // Where the point falls relative to the first kept digit: 12.5e1 gives 1 + 2 = 3, so
    // "0.125e3"; 0.0025 gives -2, so "0.25e-2".
    const std::int64_t point = IntegerSignificant
                                   ? SaturatingAdd(exponent, Clamped(IntegerDigits))
                                   : SaturatingAdd(exponent, -Clamped(FractionZeros));
    // The same value as 0.d1d2... * 10^point, in a text ReadNumber reads directly.
    std::string text;
    if (!Significant.empty()) {
        text.reserve(Significant.size() + 24);
        text.append("0.").append(Significant);
        if (Sticky)
            text.push_back('1');
        text.append(point < 0 ? "e-" : "e");
        // Negated as unsigned, because the lowest int64 has no positive counterpart.
        const std::uint64_t magnitude =
            point < 0 ? 0 - static_cast<std::uint64_t>(point) : static_cast<std::uint64_t>(point);
        text.append(std::to_string(magnitude));
    }
    *this = AmountScanner();
    return ReadNumber(text);
}

} // namespace merniks
