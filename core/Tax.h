#pragma once

namespace merniks {

// Rates are fractions: 0.2 for 20 %.
struct TaxRates {
    double Vat;
    double SalesTax;
};

struct TaxSwitches {
    bool ApplyVat;
    bool ApplySalesTax;
};

struct TaxBreakdown {
    double Net;
    double Vat;
    double SalesTax;
    double Gross;
};

// The amount is the price before taxes; a tax that is switched off is exactly 0.
TaxBreakdown ComputeDirect(double amount, TaxRates rates, TaxSwitches switches);

// The amount is the total paid; the price before taxes is extracted from it.
TaxBreakdown ComputeReverse(double amount, TaxRates rates, TaxSwitches switches);

} // namespace merniks
