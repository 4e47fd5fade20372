#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace merniks {

// Reads one line of any length, fed in pieces, to the value ReadNumber gives the whole line,
// while holding no more than the digits that can change the double: a number line of gigabytes
// takes a few hundred bytes.
class AmountScanner {
public:
    void Feed(std::string_view piece);
    // The line's value; the scanner is then ready for the next line.
    double Finish();

private:
    enum class State { Start, Integer, Fraction, ExponentMark, ExponentSign, ExponentDigits, Done };
    void Take(char c);
    void Digit(char c, bool inFraction);

    State Now = State::Start;
    std::string Significant;         // the first significant digits, at most ReadNumber's
    bool Sticky = false;             // a nonzero digit beyond them
    std::uint64_t IntegerDigits = 0; // integer digits from the first significant one
    std::uint64_t FractionZeros = 0; // leading fraction zeros when the integer part is 0
    bool IntegerSignificant = false;
    bool NegativeExponent = false;
    std::int64_t Exponent = 0;
};

} // namespace merniks
