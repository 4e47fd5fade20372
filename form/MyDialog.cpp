/*
 * Runs the main tax window, turning button commands into calculations or a change of rates. A
 * calculation reads the amount and the tax switches from the controls, but takes the rates from
 * VatRate and SalesTaxRate, so text typed into the rate fields counts only once CmChangeRates has
 * accepted it. The results pass through FormatMoney into a direct column, a reverse column or
 * both, as the radio buttons choose.
 */
#include "form/MyDialog.h"

#include "core/NumberText.h"
#include "core/RatePair.h"
#include "form/Banner.h"
#include "resources/ControlIds.h"

#include <array>

namespace merniks {

namespace {

constexpr std::string_view RateSumCaption = "Error";

} // namespace

// A new command needs a row here; an id that Respond does not handle goes on to TDialog.
const Response<MyDialog> MyDialog::Responses[]{
    {CommandCalculate, &MyDialog::CmCalculate},
    {CommandExit, &MyDialog::CmExit},
    {CommandAbout, &MyDialog::CmAbout},
    {CommandChangeRates, &MyDialog::CmChangeRates},
};

MyDialog::MyDialog(TWindow* parent, const ResourceModule* module)
    : TDialog(parent, MainWindowTemplate, module), DirectSum(AddChild<TStatic>(IdDirectSum)),
      DirectVat(AddChild<TStatic>(IdDirectVat)),
      DirectSalesTax(AddChild<TStatic>(IdDirectSalesTax)),
      DirectTotal(AddChild<TStatic>(IdDirectTotal)), ReverseSum(AddChild<TStatic>(IdReverseSum)),
      ReverseVat(AddChild<TStatic>(IdReverseVat)),
      ReverseSalesTax(AddChild<TStatic>(IdReverseSalesTax)),
      ReverseTotal(AddChild<TStatic>(IdReverseTotal)), AmountEdit(AddChild<TEdit>(IdAmountEdit)),
      VatRateEdit(AddChild<TEdit>(IdVatRateEdit)),
      SalesTaxRateEdit(AddChild<TEdit>(IdSalesTaxRateEdit)),
      VatCheck(AddChild<TCheckBox>(IdVatCheck)),
      SalesTaxCheck(AddChild<TCheckBox>(IdSalesTaxCheck)),
      DirectRadio(AddChild<TRadioButton>(IdDirectRadio)),
      ReverseRadio(AddChild<TRadioButton>(IdReverseRadio)),
      MixedRadio(AddChild<TRadioButton>(IdMixedRadio)), Banner(AddChild<TStatic>(IdBanner)) {}

bool MyDialog::HandleCommand(int id) {
    return Respond<MyDialog>(*this, Responses, id) || TDialog::HandleCommand(id);
}

// These texts only display the rates: nothing here sets VatRate or SalesTaxRate, so the initial
// values of those members must agree with 20 and 5.
void MyDialog::SetupWindow() {
    TDialog::SetupWindow();
    VatCheck->Check();
    SalesTaxCheck->Check();
    MixedRadio->Check();
    VatRateEdit->SetText("20");
    SalesTaxRateEdit->SetText("5");
    VatRateEdit->SetReadOnly(true);
    SalesTaxRateEdit->SetReadOnly(true);
    Today = GetLocalDate();
    Banner->Clear();
    if (const std::string_view text = BannerFor(Today); !text.empty())
        Banner->SetText(text);
}

// Text that does not start with a digit, an empty field included, reads as 0, so a blank amount is
// calculated as zero.
double MyDialog::ReadField(const TEdit& edit) const {
    return ReadNumber(edit.GetText());
}

TaxSwitches MyDialog::ReadSwitches() const {
    return {VatCheck->GetCheck(), SalesTaxCheck->GetCheck()};
}

void MyDialog::CmCalculate() {
    const double amount = ReadField(*AmountEdit);
    // A screen reader hears the columns just computed, where the focus stays.
    if (DirectRadio->GetCheck()) {
        CalcDirect(amount);
        BlankColumn(2);
        Announce({IdDirectGroup});
    }
    if (ReverseRadio->GetCheck()) {
        CalcReverse(amount);
        BlankColumn(1);
        Announce({IdReverseGroup});
    }
    if (MixedRadio->GetCheck()) {
        CalcDirect(amount);
        CalcReverse(amount);
        Announce({IdDirectGroup, IdReverseGroup});
    }
}

// With rates 0.2 and 0.05 and both taxes on, 100 gives VAT 20, sales tax 6 (5 % of 120) and total
// 126.
void MyDialog::CalcDirect(double amount) {
    const TaxBreakdown b = ComputeDirect(amount, {VatRate, SalesTaxRate}, ReadSwitches());
    DirectSum->SetText(FormatMoney(b.Net));
    DirectVat->SetText(FormatMoney(b.Vat));
    DirectSalesTax->SetText(FormatMoney(b.SalesTax));
    DirectTotal->SetText(FormatMoney(b.Gross));
}

// The same rates take 126 back to 126 / 1.26 = 100, with VAT 20 and sales tax 6.
void MyDialog::CalcReverse(double amount) {
    const TaxBreakdown b = ComputeReverse(amount, {VatRate, SalesTaxRate}, ReadSwitches());
    ReverseTotal->SetText(FormatMoney(b.Gross));
    ReverseVat->SetText(FormatMoney(b.Vat));
    ReverseSalesTax->SetText(FormatMoney(b.SalesTax));
    ReverseSum->SetText(FormatMoney(b.Net));
}

// Column 1 is the direct one; any other number blanks the reverse one. This keeps results of an
// earlier amount from standing beside new ones.
void MyDialog::BlankColumn(int column) {
    const std::array<TStatic*, 4> direct{DirectSum, DirectVat, DirectSalesTax, DirectTotal};
    const std::array<TStatic*, 4> reverse{ReverseSum, ReverseVat, ReverseSalesTax, ReverseTotal};
    for (TStatic* field : column == 1 ? direct : reverse)
        field->SetText(Placeholder);
}

// One command serves two steps, told apart by RatesUnlocked: the first press opens the fields, the
// next one reads them.
void MyDialog::CmChangeRates() {
    if (!RatesUnlocked) {
        VatRateEdit->SetReadOnly(false);
        SalesTaxRateEdit->SetReadOnly(false);
        RatesUnlocked = true;
        AnnounceFields(FieldsChange::Opened, {IdVatRateEdit, IdSalesTaxRateEdit});
        return;
    }
    const double pv = ReadField(*VatRateEdit);
    const double ps = ReadField(*SalesTaxRateEdit);
    // A refusal leaves RatesUnlocked set and the fields open, so the next press reads them again.
    if (RatePairRefused(pv, ps)) {
        MessageBox(RateSumRefused, RateSumCaption);
        // The rates in force exactly: a pasted 7.5 comes back as 7.5, not as 8.
        VatRateEdit->SetText(PercentText(VatRate));
        SalesTaxRateEdit->SetText(PercentText(SalesTaxRate));
        AnnounceFields(FieldsChange::Restored, {IdVatRateEdit, IdSalesTaxRateEdit});
        return;
    }
    // Both rates are stored only after the pair has passed, so a calculation never mixes a new
    // rate with an old one.
    VatRate = PercentToRate(pv);
    SalesTaxRate = PercentToRate(ps);
    VatRateEdit->SetReadOnly(true);
    SalesTaxRateEdit->SetReadOnly(true);
    RatesUnlocked = false;
    AnnounceFields(FieldsChange::Applied, {IdVatRateEdit, IdSalesTaxRateEdit});
}

void MyDialog::CmAbout() {
    TDialog about(this, AboutTemplate);
    about.Execute();
}

void MyDialog::CmExit() {
    SendCloseMessage();
}

} // namespace merniks
