#pragma once

#include <string_view>

namespace merniks {

// The rate editor's one check on two typed percentages: a sum of 100 or more is refused.
inline bool RatePairRefused(double vatPercent, double salesTaxPercent) {
    return vatPercent + salesTaxPercent >= 100;
}

// What the user is told when a pair is refused.
inline constexpr std::string_view RateSumRefused =
    "Сумма процентных ставок не может превышать 100%\nДаже в нашей стране... :)";

} // namespace merniks
