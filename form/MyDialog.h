/*
 * Declares a dialog that overrides two hooks of its base class, SetupWindow and HandleCommand, and
 * keeps typed pointers to the controls it works with beside the two rates held as numbers. The
 * response table is static, so all instances share it.
 */
#pragma once

#include "core/Tax.h"
#include "platform/LocalDate.h"
#include "platform/TControl.h"
#include "platform/TDialog.h"

namespace merniks {

// The calculator form: the amount, the variant, the two taxes and their rates, two result columns.
class MyDialog : public TDialog {
public:
    explicit MyDialog(TWindow* parent = nullptr, const ResourceModule* module = nullptr);

protected:
    void SetupWindow() override;
    bool HandleCommand(int id) override;

private:
    double ReadField(const TEdit& edit) const;
    TaxSwitches ReadSwitches() const;
    void CmCalculate();
    void CalcDirect(double amount);
    void CalcReverse(double amount);
    void BlankColumn(int column);
    void CmChangeRates();
    void CmAbout();
    void CmExit();

    // Rates are fractions, not percentages: 0.2 is 20 %, 0.05 is 5 %.
    double VatRate = 0.2;
    double SalesTaxRate = 0.05;
    bool RatesUnlocked = false;
    // Unlike the rates, the control pointers have no default value, so nothing may read them
    // before they are assigned.
    TStatic* DirectSum;
    TStatic* DirectVat;
    TStatic* DirectSalesTax;
    TStatic* DirectTotal;
    TStatic* ReverseSum;
    TStatic* ReverseVat;
    TStatic* ReverseSalesTax;
    TStatic* ReverseTotal;
    TEdit* AmountEdit;
    TEdit* VatRateEdit;
    TEdit* SalesTaxRateEdit;
    TCheckBox* VatCheck;
    TCheckBox* SalesTaxCheck;
    TRadioButton* DirectRadio;
    TRadioButton* ReverseRadio;
    TRadioButton* MixedRadio;
    CalendarDate Today{};
    TStatic* Banner;

    static const Response<MyDialog> Responses[]; // sized by its definition
};

} // namespace merniks
