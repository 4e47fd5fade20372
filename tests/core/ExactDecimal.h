#pragma once

#include <boost/multiprecision/cpp_int.hpp>

#include <cstdint>
#include <string>

namespace merniks::test {

// The exact decimal text of significand * 2^exponent, for texts of doubles' midpoints.
inline std::string ExactDecimal(std::uint64_t significand, int exponent) {
    using boost::multiprecision::cpp_int;
    if (exponent >= 0) {
        return (cpp_int(significand) << exponent).str();
    }
    // m * 2^-n = m * 5^n / 10^n: the digits of m * 5^n with n of them after the point.
    const auto decimals = static_cast<std::size_t>(-exponent);
    std::string digits =
        (cpp_int(significand) * boost::multiprecision::pow(cpp_int(5), -exponent)).str();
    if (digits.size() <= decimals) {
        digits.insert(0, decimals + 1 - digits.size(), '0');
    }
    digits.insert(digits.size() - decimals, ".");
    return digits;
}

} // namespace merniks::test
