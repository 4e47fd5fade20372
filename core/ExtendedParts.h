#pragma once

#include <cstdint>

namespace merniks {

// A double-extended value taken apart, the same way for every representation, so that two
// representations can be compared bit for bit. A finite value is
// Significand * 2^(Exponent - 63), with the top bit of Significand set when normal.
// Every NaN has the same parts: payloads and signs of NaNs carry no meaning here.
struct ExtendedParts {
    enum class Kind { Zero, Finite, Infinite, NaN };

    Kind Class = Kind::NaN;
    bool Negative = false;
    std::int32_t Exponent = 0;
    std::uint64_t Significand = 0;

    friend bool operator==(const ExtendedParts&, const ExtendedParts&) = default;
};

} // namespace merniks
