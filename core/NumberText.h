#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace merniks {

// The value of a field's UTF-8 text: the leading decimal number if the text starts with an ASCII
// digit, else 0. Never negative; too large a number reads as +infinity. Ignores the locale.
double ReadNumber(std::string_view text);

// Fixed notation with two decimals and "." whatever the locale ("%.2f" of the C locale).
// A text that would exceed 255 characters, and NaN, give MoneyOutOfRange.
std::string FormatMoney(double value);
// The longest money text, in bytes: every value below 10^252 fits.
inline constexpr std::size_t MaxMoneyText = 255;

// The same text written at out, which has room for MaxMoneyText bytes; returns its end. Bytes
// of that room after the end may be overwritten. For writers of many values.
char* WriteMoney(char* out, double value);

// The rate as a whole percentage ("%.f" of rate * 100 in the C locale): 0.2 gives "20".
std::string FormatPercent(double rate);

// The shortest percentage text that reads back to exactly this rate: "7.5" for the rate of 7.5,
// and for a whole percentage the text FormatPercent writes.
std::string PercentText(double rate);

// The rate of a typed percentage: percent * 0.01 rounded once, not percent / 100.
double PercentToRate(double percent);

// What a column that was not computed shows.
inline constexpr std::string_view Placeholder = "---.---";

// What a result field shows when its value has no text within 255 characters.
inline constexpr std::string_view MoneyOutOfRange = "переполнение";

} // namespace merniks
