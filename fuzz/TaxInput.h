#pragma once

#include "Bytes.h"

#include "core/NumberText.h"
#include "core/Tax.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

namespace merniks::fuzz {

// One computation's operands decoded from a fuzzer input: a flag byte, then the amount and the
// two rates as eight bytes each. The flags choose the switches and how each field is read, so
// that the form's own operands (whole percentages, whole cents) are as easy to reach as any
// double.
struct TaxInput {
    double Amount = 0;
    TaxRates Rates{};
    TaxSwitches Switches{};
};

namespace detail {

inline std::uint64_t Bits(double value) {
    return std::bit_cast<std::uint64_t>(value);
}

inline double Rate(double raw, unsigned kind) {
    switch (kind) {
    case 0: // a whole percentage as the rate editor applies it
        return PercentToRate(static_cast<double>(Bits(raw) % 101));
    case 1: // any fraction from 0 to 1, subnormals included
        return std::bit_cast<double>(Bits(raw) % (Bits(1.0) + 1));
    case 2: // anything: negative, NaN, infinite
        return raw;
    default: // any rate that is not negative, far beyond 1 too
        return std::isnan(raw) ? std::numeric_limits<double>::infinity() : std::fabs(raw);
    }
}

inline double Amount(double raw, unsigned kind) {
    switch (kind) {
    case 0: // anything
        return raw;
    case 1: // whole cents up to ten trillion
        return static_cast<double>(Bits(raw) % 1'000'000'000'000'000) / 100.0;
    case 2: // a whole number below 2^53
        return static_cast<double>(Bits(raw) >> 11);
    default: // anything ReadNumber can give: not negative, not NaN
        return std::isnan(raw) ? std::numeric_limits<double>::infinity() : std::fabs(raw);
    }
}

} // namespace detail

inline TaxInput DecodeTaxInput(Bytes& bytes) {
    const unsigned flags = bytes.Byte();
    TaxInput input;
    input.Switches = {(flags & 1u) != 0, (flags & 2u) != 0};
    input.Amount = detail::Amount(bytes.Double(), (flags >> 2) & 3u);
    input.Rates.Vat = detail::Rate(bytes.Double(), (flags >> 4) & 3u);
    input.Rates.SalesTax = detail::Rate(bytes.Double(), (flags >> 6) & 3u);
    return input;
}

} // namespace merniks::fuzz
