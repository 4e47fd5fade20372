#pragma once

#include "core/ExtendedParts.h"

#include <boost/multiprecision/cpp_bin_float.hpp>

#include <cstdint>
#include <utility>

namespace merniks {

// Double-extended arithmetic in software, for where long double is not the x87 format:
// a 64-bit binary significand, the x87 exponent range, rounding to nearest even.
// Every value the computations add is non-negative. Boost 1.74 rounds some sums of operands of
// opposite signs differently from the hardware (found by fuzzing), so such sums are not used.
class SoftwareExtended {
    using Backend = boost::multiprecision::cpp_bin_float<64, boost::multiprecision::digit_base_2,
                                                         void, std::int32_t, -16382, 16383>;
    using Number = boost::multiprecision::number<Backend, boost::multiprecision::et_off>;

public:
    explicit SoftwareExtended(double value) : Value(value) {}

    friend SoftwareExtended operator+(const SoftwareExtended& a, const SoftwareExtended& b) {
        return SoftwareExtended(Wide{a.Value + b.Value});
    }
    friend SoftwareExtended operator*(const SoftwareExtended& a, const SoftwareExtended& b) {
        return SoftwareExtended(Wide{a.Value * b.Value});
    }
    friend SoftwareExtended operator/(const SoftwareExtended& a, const SoftwareExtended& b) {
        return SoftwareExtended(Wide{a.Value / b.Value});
    }

    // Rounds once, to nearest even, into the double range (subnormals and infinity included).
    double ToDouble() const { return Value.convert_to<double>(); }

    ExtendedParts Parts() const {
        using Kind = ExtendedParts::Kind;
        const Backend& b = Value.backend();
        switch (b.exponent()) {
        case Backend::exponent_nan:
            return {};
        case Backend::exponent_infinity:
            return {Kind::Infinite, b.sign(), 0, 0};
        case Backend::exponent_zero:
            return {Kind::Zero, b.sign(), 0, 0};
        default:
            break;
        }
        // The backend keeps a normalised 64-bit significand and the exponent of its top bit.
        const auto significand =
            boost::multiprecision::number<Backend::rep_type>(b.bits()).convert_to<std::uint64_t>();
        return {Kind::Finite, b.sign(), b.exponent(), significand};
    }

private:
    struct Wide {
        Number value;
    };
    explicit SoftwareExtended(Wide wide) : Value(std::move(wide.value)) {}

    Number Value;
};

} // namespace merniks
