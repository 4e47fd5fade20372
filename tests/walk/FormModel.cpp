#include "FormModel.h"

#include "core/NumberText.h"

namespace merniks::walk {
namespace {

void Direct(Columns& shown, const TaxBreakdown& b) {
    shown[0] = FormatMoney(b.Net);
    shown[1] = FormatMoney(b.Vat);
    shown[2] = FormatMoney(b.SalesTax);
    shown[3] = FormatMoney(b.Gross);
}

void Reverse(Columns& shown, const TaxBreakdown& b) {
    shown[4] = FormatMoney(b.Gross);
    shown[5] = FormatMoney(b.Vat);
    shown[6] = FormatMoney(b.SalesTax);
    shown[7] = FormatMoney(b.Net);
}

void Blank(Columns& shown, std::size_t from) {
    for (std::size_t i = from; i < from + 4; ++i)
        shown[i] = std::string(Placeholder);
}

} // namespace

FormModel::FormModel() {
    Displayed.fill("0.00");
}

void FormModel::Calculate(const std::string& amountText, Variant variant, TaxSwitches switches) {
    const double amount = ReadNumber(amountText);
    if (variant != Variant::Reverse)
        Direct(Displayed, ComputeDirect(amount, Rates, switches));
    if (variant != Variant::Direct)
        Reverse(Displayed, ComputeReverse(amount, Rates, switches));
    if (variant == Variant::Direct)
        Blank(Displayed, 4);
    if (variant == Variant::Reverse)
        Blank(Displayed, 0);
}

bool FormModel::ChangeRates(const std::string& vatText, const std::string& salesTaxText) {
    if (!RatesOpen) {
        RatesOpen = true;
        return false;
    }
    const double vat = ReadNumber(vatText);
    const double salesTax = ReadNumber(salesTaxText);
    if (vat + salesTax >= 100) {
        RateFieldTexts = {FormatPercent(Rates.Vat), FormatPercent(Rates.SalesTax)};
        return true;
    }
    Rates = {PercentToRate(vat), PercentToRate(salesTax)};
    RateFieldTexts = {vatText, salesTaxText};
    RatesOpen = false;
    return false;
}

} // namespace merniks::walk
