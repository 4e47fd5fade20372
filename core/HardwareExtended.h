#pragma once

#include "core/ExtendedParts.h"

#include <cfloat>

// long double is the x87 double-extended format: 64-bit significand, 15-bit exponent.
#if LDBL_MANT_DIG == 64 && LDBL_MAX_EXP == 16384 && LDBL_MIN_EXP == -16381
#define MERNIKS_HAS_HARDWARE_EXTENDED 1
#else
#define MERNIKS_HAS_HARDWARE_EXTENDED 0
#endif

#if MERNIKS_HAS_HARDWARE_EXTENDED

#include <cstdint>
#include <cstring>

namespace merniks {

// Double-extended arithmetic on the x87 unit, which rounds to nearest even at 64 bits.
class HardwareExtended {
public:
    explicit HardwareExtended(double value) : Value(value) {}

    friend HardwareExtended operator+(HardwareExtended a, HardwareExtended b) {
        return HardwareExtended(Wide{a.Value + b.Value});
    }
    friend HardwareExtended operator*(HardwareExtended a, HardwareExtended b) {
        return HardwareExtended(Wide{a.Value * b.Value});
    }
    friend HardwareExtended operator/(HardwareExtended a, HardwareExtended b) {
        return HardwareExtended(Wide{a.Value / b.Value});
    }

    // Rounds once, to nearest even, into the double range (subnormals and infinity included).
    double ToDouble() const { return static_cast<double>(Value); }

    ExtendedParts Parts() const {
        // x87 layout: 64-bit significand with an explicit integer bit, then sign and a
        // 15-bit exponent biased by 16383, little endian.
        unsigned char bytes[sizeof(long double)];
        std::memcpy(bytes, &Value, sizeof Value);
        std::uint64_t significand = 0;
        std::memcpy(&significand, bytes, sizeof significand);
        const unsigned signAndExponent = bytes[8] | (static_cast<unsigned>(bytes[9]) << 8);
        const bool negative = (signAndExponent & 0x8000u) != 0;
        const int biased = static_cast<int>(signAndExponent & 0x7FFFu);

        using Kind = ExtendedParts::Kind;
        if (biased == 0x7FFF) {
            if ((significand << 1) != 0) {
                return {};
            }
            return {Kind::Infinite, negative, 0, 0};
        }
        if (biased == 0 && significand == 0) {
            return {Kind::Zero, negative, 0, 0};
        }
        // A denormal (biased 0) keeps its unnormalised significand at the lowest exponent.
        const int exponent = biased == 0 ? -16382 : biased - 16383;
        return {Kind::Finite, negative, exponent, significand};
    }

private:
    struct Wide {
        long double value;
    };
    explicit HardwareExtended(Wide wide) : Value(wide.value) {}

    long double Value;
};

} // namespace merniks

#endif
