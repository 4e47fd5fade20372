#include "core/NumberText.h"

#include "core/Extended.h"
#include "core/FixedText.h"

#include <cmath>

namespace merniks {

std::string FormatPercent(double rate) {
    // A product with 100 is exact in 64 bits, so this is one rounding to double.
    const double percent = (Extended(rate) * Extended(100.0)).ToDouble();
    // One text for every NaN: its sign and payload differ between the two extended paths.
    if (std::isnan(percent)) {
        return "nan";
    }
    return FixedText<0>(percent);
}

double PercentToRate(double percent) {
    // One rounding of the product with the double nearest 0.01; 35 * 0.01 is one unit in the
    // last place above 35 / 100, and that shows in the cents.
    return percent * 0.01;
}

} // namespace merniks
