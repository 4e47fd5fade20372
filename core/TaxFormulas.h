#pragma once

#include "core/Tax.h"

namespace merniks {

// The breakdowns over any double-extended type E. Every sum, product and quotient is formed in E;
// each named value is rounded to double when it is stored, and later steps read the stored double.

template <class E>
TaxBreakdown ComputeDirectIn(double amount, TaxRates rates, TaxSwitches switches) {
    const E a(amount);
    TaxBreakdown result{amount, 0.0, 0.0, 0.0};
    if (switches.ApplyVat) {
        result.Vat = (a * E(rates.Vat)).ToDouble();
    }
    if (switches.ApplySalesTax) {
        // Charged on the price including VAT.
        const E base = switches.ApplyVat ? a + E(result.Vat) : a;
        result.SalesTax = (base * E(rates.SalesTax)).ToDouble();
    }
    result.Gross = ((a + E(result.Vat)) + E(result.SalesTax)).ToDouble();
    return result;
}

template <class E>
TaxBreakdown ComputeReverseIn(double amount, TaxRates rates, TaxSwitches switches) {
    const E gross(amount);
    const E one(1.0);
    const E v(rates.Vat);
    const E s(rates.SalesTax);
    TaxBreakdown result{0.0, 0.0, 0.0, amount};
    // The divisor (1 + v)(1 + s), multiplied out in this order, stays extended.
    if (switches.ApplyVat && switches.ApplySalesTax) {
        result.Net = (gross / (((v * s + one) + s) + v)).ToDouble();
    } else if (switches.ApplyVat) {
        result.Net = (gross / (one + v)).ToDouble();
    } else if (switches.ApplySalesTax) {
        result.Net = (gross / (one + s)).ToDouble();
    } else {
        result.Net = ((gross + E(0.0)) + E(0.0)).ToDouble();
    }
    const E net(result.Net);
    if (switches.ApplyVat) {
        result.Vat = (net * v).ToDouble();
    }
    if (switches.ApplySalesTax) {
        const E base = switches.ApplyVat ? net + E(result.Vat) : net;
        result.SalesTax = (base * s).ToDouble();
    }
    return result;
}

} // namespace merniks
