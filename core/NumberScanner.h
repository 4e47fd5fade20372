#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace merniks {

// The one reading of a number text: the leading "digits [. digits] [e [sign] digits]" of a text
// that starts with an ASCII digit, else 0. The text may come in pieces; the scanner holds no more
// than the digits that can change the double, so a text of gigabytes takes a few hundred bytes.
class NumberScanner {
public:
    void Feed(std::string_view piece);
    // The value of the text fed so far, correctly rounded; +infinity when too large.
    double Value() const;
    // Whether the text fed so far is all number: not empty, nothing after the number.
    bool ReadWhole() const {
        return Now == State::Integer || Now == State::Fraction || Now == State::ExponentDigits;
    }

    // A midpoint between two doubles has at most 767 significant digits, so the first 800 digits
    // and one more standing for all the nonzero digits after them round the same as the whole
    // text.
    static constexpr std::size_t KeptDigits = 800;

private:
    // Done: the number has ended and something that is not part of it followed.
    enum class State { Start, Integer, Fraction, ExponentMark, ExponentSign, ExponentDigits, Done };
    // A run of digits, all of the integer part or all of the fraction in this piece.
    void TakeDigits(const char* first, const char* last, bool inFraction);
    std::int64_t PointExponent() const;

    State Now = State::Start;
    std::uint64_t Significant = 0; // significant digits read, counted to 20
    std::uint64_t Leading = 0;     // the first 19 of them as an integer
    // With more than 19: the first significant digits, then a sticky '1'.
    std::array<char, KeptDigits + 1> Digits;
    std::size_t Kept = 0;
    std::uint64_t IntegerDigits = 0; // integer digits from the first significant one
    std::uint64_t FractionZeros = 0; // leading fraction zeros when the integer part is 0
    bool IntegerSignificant = false;
    bool NegativeExponent = false;
    std::int64_t Exponent = 0;
};

} // namespace merniks
