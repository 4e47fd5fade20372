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
    Shown_.fill("0.00");
}

void FormModel::Calculate(const std::string& amountText, Variant variant, TaxSwitches switches) {
    const double amount = ReadNumber(amountText);
    if (variant != Variant::Reverse)
        Direct(Shown_, ComputeDirect(amount, Rates, switches));
    if (variant != Variant::Direct)
        Reverse(Shown_, ComputeReverse(amount, Rates, switches));
    if (variant == Variant::Direct)
        Blank(Shown_, 4);
    if (variant == Variant::Reverse)
        Blank(Shown_, 0);
}

bool FormModel::ChangeRates(const std::string& vatText, const std::string& salesTaxText) {
    if (!Unlocked_) {
        Unlocked_ = true;
        return false;
    }
    const double vat = ReadNumber(vatText);
    const double salesTax = ReadNumber(salesTaxText);
    if (vat + salesTax >= 100) {
        RateTexts_ = {FormatPercent(Rates.Vat), FormatPercent(Rates.SalesTax)};
        return true;
    }
    Rates = {PercentToRate(vat), PercentToRate(salesTax)};
    RateTexts_ = {vatText, salesTaxText};
    Unlocked_ = false;
    return false;
}

} // namespace merniks::walk
