#pragma once

#include "core/NumberText.h"

#include <cstddef>
#include <string_view>

namespace merniks::test {

// Digits without a needless leading zero, ".", two digits: an amount as the form writes it.
inline bool IsFixedTwoDecimals(std::string_view text) {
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
    return IsFixedTwoDecimals(text) || text == MoneyOutOfRange || text == "inf";
}

} // namespace merniks::test
