#include "core/NumberText.h"

#include "core/FixedText.h"

#include <cmath>
#include <cstddef>

namespace merniks {

namespace {
// The longest text a result field takes: every value below 10^252 fits.
constexpr std::size_t MaxMoneyText = 255;
} // namespace

std::string FormatMoney(double value) {
    // NaN comes from an infinite amount times an applied rate of 0.
    if (std::isnan(value)) {
        return std::string(MoneyOutOfRange);
    }
    std::string text = FixedText<2>(value);
    if (text.size() > MaxMoneyText) {
        return std::string(MoneyOutOfRange);
    }
    return text;
}

} // namespace merniks
