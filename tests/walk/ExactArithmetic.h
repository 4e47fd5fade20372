#pragma once

// The walk's own arithmetic, which shares nothing with the program's: every value is an exact
// rational (or +infinity, or NaN), and each rounding the program's arithmetic makes is made on it
// here by its rule: to 64 significant bits for double-extended, to double, to cents in the text.

#include "core/Tax.h"

#include <boost/multiprecision/cpp_int.hpp>

#include <string>
#include <string_view>

namespace merniks::walk::exact {

using Rational = boost::multiprecision::cpp_rational;

// Never negative: nothing the form computes is.
struct Number {
    enum class Kind { Finite, Infinite, NotANumber };
    Kind Is = Kind::Finite;
    Rational Value = 0;
};

// The double a field's text reads as: its leading "digits [. digits] [e [sign] digits]" when it
// starts with an ASCII digit, else 0.
Number Read(std::string_view text);

// The double nearest a value, ties to even, with subnormals and overflow to infinity.
Number RoundToDouble(const Number& value);

// The rate of a typed percentage: the double product of the percentage and the double of 0.01.
Number PercentToRate(const Number& percent);

struct Breakdown {
    Number Net, Vat, SalesTax, Gross;
};
struct Rates {
    Number Vat, SalesTax;
};
Breakdown Direct(const Number& amount, const Rates& rates, TaxSwitches switches);
Breakdown Reverse(const Number& amount, const Rates& rates, TaxSwitches switches);

// A result field's text: two decimals, an exact half to even; "inf"; too long or NaN gives the
// overflow text.
std::string Money(const Number& value);
// A rate as a whole percentage.
std::string Percent(const Number& rate);
// The shortest percentage text that reads back to exactly this rate; a whole percentage where
// no such text is short enough to hold.
std::string PercentText(const Number& rate);

// Whether the rate editor refuses two typed percentages: their double sum reaches 100.
bool RatesRefused(const Number& vatPercent, const Number& salesTaxPercent);

} // namespace merniks::walk::exact
