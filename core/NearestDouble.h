#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace merniks {

// What NearestDouble is given, which sizes its integers: at most this many digits, and a point
// exponent within these bounds (beyond them the value is surely infinite or zero).
inline constexpr std::size_t NearestDoubleMaxDigits = 801;
inline constexpr std::int64_t NearestDoubleMaxExponent = 310;
inline constexpr std::int64_t NearestDoubleMinExponent = -330;

// The double nearest 0.d1d2...dn * 10^pointExponent, ties to even: a subnormal or zero below
// the smallest normal double, +infinity from the midpoint above the largest double on. The
// digits are ASCII digits, the first nonzero. Integer arithmetic only, so the same everywhere
// whatever the floating-point unit's precision.
double NearestDouble(std::string_view digits, std::int64_t pointExponent);

} // namespace merniks
