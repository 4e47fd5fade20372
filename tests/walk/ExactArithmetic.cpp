/*
 * Works out tax breakdowns and their texts on exact rationals, rounding only at set points. Read
 * turns a field's text into a double's value, PercentToRate makes a rate of it, Direct and Reverse
 * derive the amounts from amount and rates, and Money prints them. In those two, a product, sum or
 * quotient goes through E to 64 bits and a computed amount then through RoundToDouble to 53.
 * Rounding twice can give another result than rounding once, so the two steps must not be merged.
 */
#include "ExactArithmetic.h"

#include <boost/multiprecision/cpp_int.hpp>

#include <cstddef>
#include <cstdint>

namespace merniks::walk::exact {
namespace {

using boost::multiprecision::cpp_int;
using Kind = Number::Kind;

// Both special kinds hold a Value of 0, so Is has to be tested before Value is read.
const Number NaN{Kind::NotANumber, 0};
const Number Infinity{Kind::Infinite, 0};

Number Finite(Rational value) {
    return {Kind::Finite, std::move(value)};
}

Rational PowerOfTwo(std::int64_t exponent) {
    const cpp_int one = 1;
    // The shift count is unsigned, so a negative exponent shifts the denominator instead: -3 gives
    // 1/8.
    return exponent >= 0 ? Rational(one << static_cast<unsigned>(exponent))
                         : Rational(cpp_int(1), one << static_cast<unsigned>(-exponent));
}

// floor(log2(q)) of a positive q.
std::int64_t FloorLog2(const Rational& q) {
    const cpp_int& n = numerator(q);
    const cpp_int& d = denominator(q);
    // The highest bits give the exponent or one more, hence the single correction. For 1/5 they
    // give 0 - 2 = -2, but 1/5 is below 1/4, so the result is -3.
    auto e = static_cast<std::int64_t>(msb(n)) - static_cast<std::int64_t>(msb(d));
    if (q < PowerOfTwo(e))
        --e;
    return e;
}

// q rounded to `bits` significant bits, ties to even, with no step finer than 2^lowest.
Rational RoundToBits(const Rational& q, int bits, std::int64_t lowest) {
    if (q == 0)
        return 0;
    // The weight of the last kept bit: 1/5 at 53 bits gets 2^-55. For doubles, values under
    // 2^-1022 hit the limit of 2^-1074 and keep fewer bits, as subnormals do.
    std::int64_t step = FloorLog2(q) - (bits - 1);
    if (step < lowest)
        step = lowest;
    const Rational scaled = q / PowerOfTwo(step);
    // Integer division truncates, which is rounding down only because no value is negative.
    cpp_int whole = numerator(scaled) / denominator(scaled);
    const Rational rest = scaled - Rational(whole);
    // A half goes up only from an odd whole: 2.5 steps become 2, 3.5 become 4.
    if (rest > Rational(1, 2) || (rest == Rational(1, 2) && (whole & 1) != 0))
        ++whole;
    return Rational(whole) * PowerOfTwo(step);
}

// Double-extended: 64 significant bits. The form's values stay far inside its exponent range.
Number Extended(const Number& value) {
    if (value.Is != Kind::Finite)
        return value;
    // There is no overflow test here, so a sum past the double range stays finite until
    // RoundToDouble turns it into infinity.
    return Finite(RoundToBits(value.Value, 64, -20000));
}

Number Times(const Number& a, const Number& b) {
    if (a.Is == Kind::NotANumber || b.Is == Kind::NotANumber)
        return NaN;
    if (a.Is == Kind::Infinite || b.Is == Kind::Infinite) {
        const Number& other = a.Is == Kind::Infinite ? b : a;
        // Infinity times zero is NaN. The kind is checked too, because a second infinity also
        // holds a Value of 0.
        return other.Is == Kind::Finite && other.Value == 0 ? NaN : Infinity;
    }
    return Finite(a.Value * b.Value);
}

Number Plus(const Number& a, const Number& b) {
    if (a.Is == Kind::NotANumber || b.Is == Kind::NotANumber)
        return NaN;
    if (a.Is == Kind::Infinite || b.Is == Kind::Infinite)
        return Infinity;
    return Finite(a.Value + b.Value);
}

// The divisor is finite and at least 1.
Number Over(const Number& a, const Number& divisor) {
    if (a.Is != Kind::Finite)
        return a;
    return Finite(a.Value / divisor.Value);
}

// One operation of the program's: formed exactly, rounded to double-extended.
Number E(const Number& value) {
    return Extended(value);
}

const Number& Zero() {
    static const Number zero = Finite(0);
    return zero;
}

std::string Digits(const cpp_int& value) {
    return value.str();
}

// value rounded to a whole number of 10^-decimals, an exact half to even.
cpp_int RoundDecimal(const Rational& value, int decimals) {
    cpp_int scale = 1;
    for (int i = 0; i < decimals; ++i)
        scale *= 10;
    const Rational scaled = value * Rational(scale);
    cpp_int whole = numerator(scaled) / denominator(scaled);
    const Rational rest = scaled - Rational(whole);
    if (rest > Rational(1, 2) || (rest == Rational(1, 2) && (whole & 1) != 0))
        ++whole;
    return whole;
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

} // namespace

Number RoundToDouble(const Number& value) {
    if (value.Is != Kind::Finite)
        return value;
    const Rational rounded = RoundToBits(value.Value, 53, -1074);
    // Tested after rounding, since a value below 2^1024 can round up to it: 2^1024 - 2^970 is a
    // tie that goes to even and so overflows.
    if (rounded >= PowerOfTwo(1024))
        return Infinity;
    return Finite(rounded);
}

Number Read(std::string_view text) {
    std::size_t at = 0;
    cpp_int digits = 0;
    std::int64_t exponent = 0; // of the last digit read
    while (at < text.size() && IsDigit(text[at]))
        digits = digits * 10 + (text[at++] - '0');
    if (at == 0)
        return Zero();
    if (at < text.size() && text[at] == '.') {
        ++at;
        while (at < text.size() && IsDigit(text[at])) {
            // Fraction digits extend the same integer while the exponent drops: "12.5e1" holds 125
            // with -1, and the e1 brings that to 0, so it reads as 125.
            digits = digits * 10 + (text[at++] - '0');
            --exponent;
        }
    }
    if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
        std::size_t from = at + 1;
        const bool negative = from < text.size() && text[from] == '-';
        if (from < text.size() && (text[from] == '-' || text[from] == '+'))
            ++from;
        // An e with no digits after it is ignored: "12e+" reads as 12.
        if (from < text.size() && IsDigit(text[from])) {
            // Capped: far beyond what any double's text needs, and so the same value.
            std::int64_t written = 0;
            for (; from < text.size() && IsDigit(text[from]); ++from)
                written = written > 100'000 ? written : written * 10 + (text[from] - '0');
            exponent += negative ? -written : written;
        }
    }
    if (digits == 0)
        return Zero();
    // The digits are nonzero and no more than the text's length, so past these limits the value is
    // at least 10^1000 or below 10^-1000. Settling that here also bounds the loop that builds the
    // power.
    if (exponent > 1000 + static_cast<std::int64_t>(text.size()))
        return Infinity;
    if (exponent < -1000 - static_cast<std::int64_t>(text.size()))
        return Zero();
    cpp_int power = 1;
    for (std::int64_t i = 0; i < (exponent < 0 ? -exponent : exponent); ++i)
        power *= 10;
    return RoundToDouble(
        Finite(exponent >= 0 ? Rational(digits * power) : Rational(digits, power)));
}

Number PercentToRate(const Number& percent) {
    // The multiplier is the double of 0.01, not 1/100, and the product is rounded once, without E.
    static const Number hundredth = RoundToDouble(Finite(Rational(1, 100)));
    return RoundToDouble(Times(percent, hundredth));
}

// For 100 at 20% and 5%, VAT is 20, sales tax is 5% of 120 = 6 and gross is 126. A tax switched
// off stays zero.
Breakdown Direct(const Number& amount, const Rates& rates, TaxSwitches switches) {
    Breakdown b{amount, Zero(), Zero(), Zero()};
    if (switches.ApplyVat)
        b.Vat = RoundToDouble(E(Times(amount, rates.Vat)));
    if (switches.ApplySalesTax) {
        // On the price with VAT.
        const Number base = switches.ApplyVat ? E(Plus(amount, b.Vat)) : amount;
        b.SalesTax = RoundToDouble(E(Times(base, rates.SalesTax)));
    }
    b.Gross = RoundToDouble(E(Plus(E(Plus(amount, b.Vat)), b.SalesTax)));
    return b;
}

Breakdown Reverse(const Number& amount, const Rates& rates, TaxSwitches switches) {
    const Number one = Finite(1);
    const Number& v = rates.Vat;
    const Number& s = rates.SalesTax;
    Breakdown b{Zero(), Zero(), Zero(), amount};
    // With both taxes this is (1 + v)(1 + s) multiplied out. The order of the sums matters because
    // each is rounded: 0.01 + 1 + 0.05 + 0.2 = 1.26 at 20% and 5%, so 126 gives a net of 100. The
    // rates must be finite.
    Number divisor = one;
    if (switches.ApplyVat && switches.ApplySalesTax)
        divisor = E(Plus(E(Plus(E(Plus(E(Times(v, s)), one)), s)), v));
    else if (switches.ApplyVat)
        divisor = E(Plus(one, v));
    else if (switches.ApplySalesTax)
        divisor = E(Plus(one, s));
    // The taxes start from this rounded net, so the parts need not add up to the amount exactly.
    b.Net = RoundToDouble(E(Over(amount, divisor)));
    if (switches.ApplyVat)
        b.Vat = RoundToDouble(E(Times(b.Net, v)));
    if (switches.ApplySalesTax) {
        const Number base = switches.ApplyVat ? E(Plus(b.Net, b.Vat)) : b.Net;
        b.SalesTax = RoundToDouble(E(Times(base, s)));
    }
    return b;
}

std::string Money(const Number& value) {
    constexpr std::string_view overflow = "переполнение";
    if (value.Is == Kind::NotANumber)
        return std::string(overflow);
    if (value.Is == Kind::Infinite)
        return "inf";
    const cpp_int cents = RoundDecimal(value.Value, 2);
    std::string text = Digits(cents / 100) + ".";
    const std::string last = Digits(cents % 100);
    // Restores the zero lost in the remainder: 5 cents give "0.05", not "0.5".
    text += (last.size() < 2 ? "0" : "") + last;
    return text.size() > 255 ? std::string(overflow) : text;
}

bool RatesRefused(const Number& vatPercent, const Number& salesTaxPercent) {
    const Number sum = RoundToDouble(Plus(vatPercent, salesTaxPercent));
    // Infinity is refused by its kind, as its Value would pass the limit. 60 with 39.99 is
    // accepted, 60 with 40 is not.
    return sum.Is != Kind::Finite || sum.Value >= 100;
}

std::string Percent(const Number& rate) {
    const Number percent = RoundToDouble(E(Times(rate, Finite(100))));
    return Digits(RoundDecimal(percent.Value, 0));
}

std::string PercentText(const Number& rate) {
    const Number percent = RoundToDouble(E(Times(rate, Finite(100))));
    if (rate.Is != Kind::Finite || percent.Is != Kind::Finite ||
        percent.Value >= Rational(cpp_int(1) << 53))
        return Percent(rate);
    // Starts from the unrounded percentage and adds one decimal at a time, so the first match is
    // the shortest.
    const Rational wanted = rate.Value * 100;
    cpp_int scale = 1;
    // A double's exact decimal fraction has at most 1074 digits.
    for (int decimals = 0; decimals <= 1074; ++decimals, scale *= 10) {
        const Rational scaled = wanted * Rational(scale);
        const cpp_int below = numerator(scaled) / denominator(scaled);
        // The nearer of the two texts at these places first.
        const bool upFirst = scaled - Rational(below) > Rational(1, 2);
        // Both neighbours are tried because reading back rounds twice and uses an inexact 0.01.
        // For a rate of 1/8, 12 and 13 fail, then 125 at one decimal matches and gives "12.5".
        for (const cpp_int& digits : {upFirst ? below + 1 : below, upFirst ? below : below + 1}) {
            const Number read = RoundToDouble(Finite(Rational(digits, scale)));
            if (PercentToRate(read).Value != rate.Value)
                continue;
            if (decimals == 0)
                return Digits(digits);
            std::string fraction = Digits(digits % scale);
            // Pads the fraction to its full width: 5 at two decimals becomes "05".
            fraction.insert(0, static_cast<std::size_t>(decimals) - fraction.size(), '0');
            return Digits(digits / scale) + "." + fraction;
        }
    }
    return Percent(rate);
}

} // namespace merniks::walk::exact
