#pragma once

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

} // namespace merniks::test
