#pragma once

#include "core/NumberText.h"

#include <cmath>
#include <cstdio>
#include <string>

namespace merniks::fuzz {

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
