/*
 * Makes random texts for the form's fields, either from a table of pieces or by repeating one
 * digit. The caller owns the generator, and every draw advances it, so what a call returns depends
 * on all draws before it. Adding a piece or a draw therefore changes what a given seed leads to.
 */
#include "RandomText.h"

#include <array>
#include <string_view>

namespace merniks::walk {
namespace {

// Weighted towards what makes a number, so that the fields often hold one.
constexpr std::array<std::string_view, 24> Pieces{"0",
                                                  "1",
                                                  "2",
                                                  "5",
                                                  "7",
                                                  "9",
                                                  "00",
                                                  "35",
                                                  "100",
                                                  ".",
                                                  ".",
                                                  "e",
                                                  "E",
                                                  "-",
                                                  "+",
                                                  "1e999",
                                                  "x",
                                                  "a",
                                                  ",",
                                                  " ",
                                                  "ж",
                                                  "Ё",
                                                  "\xF0\x9F\x98\x80" /* an emoji */,
                                                  "\xEF\xBC\x91"};

// The count is of pieces, not characters: "1e999" is one piece and five characters.
std::string Text(std::mt19937_64& random, std::size_t pieces) {
    std::string text;
    for (std::size_t i = 0; i < pieces; ++i)
        text += Pieces[random() % Pieces.size()];
    return text;
}

} // namespace

std::string TypedText(std::mt19937_64& random) {
    // One to six pieces, so a typed text is never empty.
    return Text(random, 1 + random() % 6);
}

std::string PastedText(std::mt19937_64& random) {
    // The four special kinds have one chance in eight each; the default takes the other half.
    switch (random() % 8) {
    case 0:
        // Long enough to freeze a field that measures it character by character.
        return std::string(20'000 + random() % 1'000'000, static_cast<char>('0' + random() % 10));
    case 1:
        return Text(random, 2'000 + random() % 20'000);
    case 2:
        // Up to 3000 equal digits, which reaches both sides of the 309 digits where numbers
        // outgrow a double.
        return std::string(1 + random() % 3000, static_cast<char>('0' + random() % 10));
    case 3:
        // A power of ten up to 10^399, again on both sides of the largest double, then a point and
        // eight pieces that may bring a fraction, an exponent or neither.
        return "1" + std::string(random() % 400, '0') + "." + Text(random, 8);
    default:
        return Text(random, 1 + random() % 300);
    }
}

} // namespace merniks::walk
