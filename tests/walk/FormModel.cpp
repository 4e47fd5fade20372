/*
 * Predicts what the form shows after each user action. Calculate reads the amount, applies the
 * rates in force and fills or blanks the two halves of the columns. ChangeRates alternates between
 * opening the editor and submitting it; new rates affect only later calculations, since the shown
 * columns are left as they were.
 */
#include "FormModel.h"

namespace merniks::walk {
namespace {

using exact::Money;

void Direct(Columns& shown, const exact::Breakdown& b) {
    shown[0] = Money(b.Net);
    shown[1] = Money(b.Vat);
    shown[2] = Money(b.SalesTax);
    shown[3] = Money(b.Gross);
}

// Gross comes first and net last, the mirror of the direct half.
void Reverse(Columns& shown, const exact::Breakdown& b) {
    shown[4] = Money(b.Gross);
    shown[5] = Money(b.Vat);
    shown[6] = Money(b.SalesTax);
    shown[7] = Money(b.Net);
}

// What a column that was not computed shows.
void Blank(Columns& shown, std::size_t from) {
    for (std::size_t i = from; i < from + 4; ++i)
        shown[i] = "---.---";
}

} // namespace

FormModel::FormModel()
    : Rates{exact::RoundToDouble({exact::Number::Kind::Finite, exact::Rational(1, 5)}),
            exact::RoundToDouble({exact::Number::Kind::Finite, exact::Rational(1, 20)})} {
    Displayed.fill("0.00");
}

void FormModel::Calculate(const std::string& amountText, Variant variant, TaxSwitches switches) {
    const exact::Number amount = exact::Read(amountText);
    if (variant != Variant::Reverse)
        Direct(Displayed, exact::Direct(amount, Rates, switches));
    if (variant != Variant::Direct)
        Reverse(Displayed, exact::Reverse(amount, Rates, switches));
    if (variant == Variant::Direct)
        Blank(Displayed, 4);
    if (variant == Variant::Reverse)
        Blank(Displayed, 0);
}

bool FormModel::ChangeRates(const std::string& vatText, const std::string& salesTaxText) {
    if (!RatesOpen) {
        // The first press only unlocks the fields; their texts are not read.
        RatesOpen = true;
        return false;
    }
    const exact::Number vat = exact::Read(vatText);
    const exact::Number salesTax = exact::Read(salesTaxText);
    if (exact::RatesRefused(vat, salesTax)) {
        // A refusal leaves the rates unchanged and the editor open. PercentText keeps decimals
        // that Percent would round away.
        RateFieldTexts = {exact::PercentText(Rates.Vat), exact::PercentText(Rates.SalesTax)};
        return true;
    }
    Rates = {exact::PercentToRate(vat), exact::PercentToRate(salesTax)};
    // The typed texts are kept as they stand, so "12abc" stays on show while its rate is that of
    // 12.
    RateFieldTexts = {vatText, salesTaxText};
    RatesOpen = false;
    return false;
}

} // namespace merniks::walk
