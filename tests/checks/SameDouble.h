#pragma once

#include "core/Tax.h"

#include <cmath>
#include <cstring>

namespace merniks::test {

// The same bits, or both NaN: a NaN's sign and payload are not part of any result.
inline bool SameDouble(double a, double b) {
    if (std::isnan(a) || std::isnan(b)) {
        return std::isnan(a) && std::isnan(b);
    }
    return std::memcmp(&a, &b, sizeof a) == 0;
}

inline bool SameBreakdown(const TaxBreakdown& x, const TaxBreakdown& y) {
    return SameDouble(x.Net, y.Net) && SameDouble(x.Vat, y.Vat) &&
           SameDouble(x.SalesTax, y.SalesTax) && SameDouble(x.Gross, y.Gross);
}

} // namespace merniks::test
