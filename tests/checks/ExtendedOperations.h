#pragma once

// The operations the tax formulas are made of, on operands a, b and c: the software and the
// hardware double-extended paths must give the same bits for each.

#include <array>

namespace merniks::test {

inline constexpr std::array<const char*, 8> ExtendedOperationNames{
    "a + b",   "a * b",       "a / b", "(a * b) + c", "(a + b) * c", "a / (((b * c + 1) + c) + b)",
    "a * 100", "(a + 0) + 0",
};

template <class E>
std::array<E, ExtendedOperationNames.size()> ExtendedOperations(double x, double y, double z) {
    const E a(x), b(y), c(z), one(1.0);
    return {
        a + b,        a * b,
        a / b,        a * b + c,
        (a + b) * c,  a / (((b * c + one) + c) + b),
        a * E(100.0), (a + E(0.0)) + E(0.0),
    };
}

} // namespace merniks::test
