#pragma once

#include "core/NumberText.h"

#include <cmath>
#include <cstdio>
#include <string>
#include <string_view>

namespace merniks::fuzz {

// Digits without a needless leading zero, ".", two digits; a "-" first when negative is allowed.
inline bool IsFixedTwoDecimals(std::string_view text, bool negativeAllowed) {
    if (negativeAllowed && text.starts_with('-'))
        text.remove_prefix(1);
    const auto point = text.find('.');
    if (point == std::string_view::npos || point == 0 || text.size() != point + 3)
        return false;
    if (text[0] == '0' && point != 1)
        return false;
    for (std::size_t i = 0; i < text.size(); ++i)
        if (i != point && (text[i] < '0' || text[i] > '9'))
            return false;
    return true;
}

// What a result field may show for a value that is not negative.
inline bool IsMoneyText(std::string_view text) {
    return IsFixedTwoDecimals(text, false) || text == MoneyOutOfRange || text == "inf";
}

// The C library's own "%.2f" (the fuzzers never change the locale from "C"), with the field's
// limit of 255 characters applied: what FormatMoney must give.
inline std::string ExpectedMoney(double value) {
    if (std::isnan(value))
        return std::string(MoneyOutOfRange);
    char buffer[400];
    const int length = std::snprintf(buffer, sizeof buffer, "%.2f", value);
    if (length > 255)
        return std::string(MoneyOutOfRange);
    return std::string(buffer, static_cast<std::size_t>(length));
}

} // namespace merniks::fuzz
