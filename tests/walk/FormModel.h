#pragma once

#include "ExactArithmetic.h"

#include "core/Tax.h"

#include <array>
#include <string>

namespace merniks::walk {

enum class Variant { Direct, Reverse, Mixed };

// The result fields 117 to 124 in identifier order.
inline constexpr std::array<int, 8> ResultIds{117, 118, 119, 120, 121, 122, 123, 124};
using Columns = std::array<std::string, 8>;

// What the form should be showing, kept from the user's actions alone: the rates in force, the
// rate editor's state, the rate texts while they are locked and the last computed columns. Its
// numbers come from the walk's own exact arithmetic, not from the program's.
class FormModel {
public:
    FormModel();

    // A Calculate with what the form shows now.
    void Calculate(const std::string& amountText, Variant variant, TaxSwitches switches);

    // A press of "Изменить" with the rate fields' texts at that moment; true when it is refused,
    // and then the fields show the rates in force again.
    bool ChangeRates(const std::string& vatText, const std::string& salesTaxText);

    const Columns& Shown() const { return Displayed; }
    bool Unlocked() const { return RatesOpen; }
    const std::array<std::string, 2>& RateTexts() const { return RateFieldTexts; }

private:
    exact::Rates Rates;
    bool RatesOpen = false;
    std::array<std::string, 2> RateFieldTexts{"20", "5"};
    Columns Displayed;
};

} // namespace merniks::walk
