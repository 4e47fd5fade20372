// The two computations on any amount, rates and switches. For the operands the form can hold (an
// amount and rates that are not negative) the breakdowns keep what the form relies on: the typed
// amount in its row, a switched-off tax exactly 0, nothing negative, NaN only from infinity, a
// reverse breakdown that adds up to the amount and computes back to it, and a money text in
// every field.

#include "ExpectedMoney.h"
#include "Require.h"
#include "TaxInput.h"

#include "checks/MoneyText.h"
#include "checks/SameDouble.h"
#include "core/NumberText.h"
#include "core/Tax.h"

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>

namespace merniks::fuzz {
namespace {

constexpr double Tiny = std::numeric_limits<double>::denorm_min();

std::string Describe(const TaxInput& in) {
    char buffer[200];
    std::snprintf(buffer, sizeof buffer, "amount %a, rates %a %a, switches %d%d", in.Amount,
                  in.Rates.Vat, in.Rates.SalesTax, in.Switches.ApplyVat, in.Switches.ApplySalesTax);
    return buffer;
}

using test::SameBreakdown;
using test::SameDouble;

// Up to a few roundings, each relative to the value or, below the normal range, absolute; an
// absolute error grows with the rates that multiply it later.
bool Close(long double value, long double expected, long double factor) {
    return std::fabs(value - expected) <= 1e-12L * expected + 4 * Tiny * factor;
}

void CheckShown(const TaxBreakdown& b, const std::string& what, bool formOperands) {
    for (const double value : {b.Net, b.Vat, b.SalesTax, b.Gross}) {
        const std::string text = FormatMoney(value);
        Require(text == ExpectedMoney(value), "FormatMoney writes what %.2f writes", what);
        if (formOperands)
            Require(test::IsMoneyText(text), "a money text in every field", what + ": " + text);
    }
}

void CheckFormBreakdown(const TaxBreakdown& b, const TaxInput& in, const std::string& what) {
    // Infinity times an applied rate of 0 has no value; so has an overflowed tax times 0.
    bool infinite =
        std::isinf(in.Amount) || std::isinf(in.Rates.Vat) || std::isinf(in.Rates.SalesTax);
    for (const double value : {b.Net, b.Vat, b.SalesTax, b.Gross})
        infinite = infinite || std::isinf(value);
    for (const double value : {b.Net, b.Vat, b.SalesTax, b.Gross}) {
        Require(!(value < 0), "nothing negative", what);
        Require(!std::isnan(value) || infinite, "NaN only from an infinite value", what);
    }
    if (!in.Switches.ApplyVat)
        Require(SameDouble(b.Vat, 0.0), "VAT switched off is exactly 0", what);
    if (!in.Switches.ApplySalesTax)
        Require(SameDouble(b.SalesTax, 0.0), "sales tax switched off is exactly 0", what);
}

// An applied rate of 0 gives exactly what the switched-off tax gives.
void CheckZeroRate(const TaxInput& in, const TaxBreakdown& direct, const TaxBreakdown& reverse,
                   const std::string& what) {
    if (!std::isfinite(in.Amount))
        return;
    TaxSwitches off = in.Switches;
    if (in.Switches.ApplyVat && in.Rates.Vat == 0)
        off.ApplyVat = false;
    if (in.Switches.ApplySalesTax && in.Rates.SalesTax == 0)
        off.ApplySalesTax = false;
    if (off.ApplyVat == in.Switches.ApplyVat && off.ApplySalesTax == in.Switches.ApplySalesTax)
        return;
    // An overflowed tax times the rate of 0 has no value, unlike the switched-off tax.
    const auto finite = [](const TaxBreakdown& b) {
        return std::isfinite(b.Net) && std::isfinite(b.Vat) && std::isfinite(b.SalesTax) &&
               std::isfinite(b.Gross);
    };
    const TaxBreakdown directOff = ComputeDirect(in.Amount, in.Rates, off);
    const TaxBreakdown reverseOff = ComputeReverse(in.Amount, in.Rates, off);
    if (finite(directOff))
        Require(SameBreakdown(direct, directOff), "direct: a rate of 0 is the tax switched off",
                what);
    if (finite(reverseOff))
        Require(SameBreakdown(reverse, reverseOff), "reverse: a rate of 0 is the tax switched off",
                what);
}

void CheckArithmetic(const TaxInput& in, const TaxBreakdown& direct, const TaxBreakdown& reverse,
                     const std::string& what) {
    const double a = in.Amount;
    if (!std::isfinite(a) || !std::isfinite(in.Rates.Vat) || !std::isfinite(in.Rates.SalesTax))
        return;
    const long double v = in.Switches.ApplyVat ? in.Rates.Vat : 0.0L;
    const long double s = in.Switches.ApplySalesTax ? in.Rates.SalesTax : 0.0L;
    const long double factor = (1 + v) * (1 + s);

    const long double total = static_cast<long double>(a) * factor;
    if (total < DBL_MAX / 2)
        Require(Close(direct.Gross, total, factor), "direct total is amount times the factors",
                what);

    Require(reverse.Net <= a, "reverse: the price is not above the amount", what);
    // A price that fell below the normal range has lost the digits the check needs; a tax
    // rounded up beyond the largest double has none.
    if (a == 0 || reverse.Net < DBL_MIN || std::isinf(reverse.Vat) || std::isinf(reverse.SalesTax))
        return;
    const long double sum = static_cast<long double>(reverse.Net) + reverse.Vat + reverse.SalesTax;
    Require(Close(sum, a, factor), "reverse: the parts add up to the amount", what);
    if (a < DBL_MAX / 2) {
        const TaxBreakdown back = ComputeDirect(reverse.Net, in.Rates, in.Switches);
        Require(Close(back.Gross, a, factor), "reverse then direct gives back the amount", what);
    }
}

} // namespace
} // namespace merniks::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace merniks;
    using namespace merniks::fuzz;
    Bytes bytes(data, size);
    const TaxInput in = DecodeTaxInput(bytes);
    const std::string what = Describe(in);

    const TaxBreakdown direct = ComputeDirect(in.Amount, in.Rates, in.Switches);
    const TaxBreakdown reverse = ComputeReverse(in.Amount, in.Rates, in.Switches);
    Require(SameDouble(direct.Net, in.Amount) || std::isnan(in.Amount),
            "direct: the amount is the price", what);
    Require(SameDouble(reverse.Gross, in.Amount) || std::isnan(in.Amount),
            "reverse: the amount is the total", what);

    // ReadNumber gives neither a sign nor NaN, and so neither does a rate from it.
    const auto readable = [](double x) { return !std::signbit(x) && !std::isnan(x); };
    const bool formOperands =
        readable(in.Amount) && readable(in.Rates.Vat) && readable(in.Rates.SalesTax);
    CheckShown(direct, "direct, " + what, formOperands);
    CheckShown(reverse, "reverse, " + what, formOperands);
    if (!formOperands)
        return 0;
    CheckFormBreakdown(direct, in, "direct, " + what);
    CheckFormBreakdown(reverse, in, "reverse, " + what);
    CheckZeroRate(in, direct, reverse, what);
    CheckArithmetic(in, direct, reverse, what);
    return 0;
}
