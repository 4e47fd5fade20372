// The software double-extended arithmetic against the x87 unit: every operation, its rounding to
// double and both breakdowns must give the same bits (all NaNs count as one value), for every
// operand the program can meet.

#include "Bytes.h"
#include "Require.h"
#include "TaxInput.h"

#include "core/HardwareExtended.h"
#include "core/SoftwareExtended.h"
#include "core/TaxFormulas.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#if !MERNIKS_HAS_HARDWARE_EXTENDED
#error "long double is not the x87 format here: there is no hardware path to compare with"
#endif

namespace merniks::fuzz {
namespace {

constexpr int OpCount = 8;

struct Outcome {
    std::array<ExtendedParts, OpCount> Parts;
    std::array<double, OpCount> Rounded;
    TaxBreakdown Direct;
    TaxBreakdown Reverse;
};

template <class E> Outcome Evaluate(double x, double y, double z, const TaxInput& in) {
    const E a(x), b(y), c(z), one(1.0);
    const std::array<E, OpCount> values{
        a + b,        a * b,
        a / b,        a * b + c,
        (a + b) * c,  a / (((b * c + one) + c) + b),
        a * E(100.0), (a + E(0.0)) + E(0.0),
    };
    Outcome out;
    for (int i = 0; i < OpCount; ++i) {
        out.Parts[i] = values[i].Parts();
        out.Rounded[i] = values[i].ToDouble();
    }
    out.Direct = ComputeDirectIn<E>(in.Amount, in.Rates, in.Switches);
    out.Reverse = ComputeReverseIn<E>(in.Amount, in.Rates, in.Switches);
    return out;
}

bool Same(double a, double b) {
    if (std::isnan(a) || std::isnan(b))
        return std::isnan(a) && std::isnan(b);
    return std::memcmp(&a, &b, sizeof a) == 0;
}

bool Same(const TaxBreakdown& x, const TaxBreakdown& y) {
    return Same(x.Net, y.Net) && Same(x.Vat, y.Vat) && Same(x.SalesTax, y.SalesTax) &&
           Same(x.Gross, y.Gross);
}

std::string Describe(double x, double y, double z, const TaxInput& in, int op) {
    char buffer[300];
    std::snprintf(buffer, sizeof buffer,
                  "operation %d; a %a, b %a, c %a; amount %a, rates %a %a, switches %d%d", op, x, y,
                  z, in.Amount, in.Rates.Vat, in.Rates.SalesTax, in.Switches.ApplyVat,
                  in.Switches.ApplySalesTax);
    return buffer;
}

} // namespace
} // namespace merniks::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace merniks;
    using namespace merniks::fuzz;
    // The program only ever adds values that are not negative, so the operands have no sign: the
    // software sum of two values of opposite signs can be one unit in the last place off.
    Bytes bytes(data, size);
    const double x = std::fabs(bytes.Double());
    const double y = std::fabs(bytes.Double());
    const double z = std::fabs(bytes.Double());
    TaxInput in = DecodeTaxInput(bytes);
    in.Amount = std::fabs(in.Amount);
    in.Rates = {std::fabs(in.Rates.Vat), std::fabs(in.Rates.SalesTax)};

    const Outcome hardware = Evaluate<HardwareExtended>(x, y, z, in);
    const Outcome software = Evaluate<SoftwareExtended>(x, y, z, in);
    for (int op = 0; op < OpCount; ++op) {
        Require(hardware.Parts[op] == software.Parts[op], "the same extended value",
                Describe(x, y, z, in, op));
        Require(Same(hardware.Rounded[op], software.Rounded[op]), "the same rounding to double",
                Describe(x, y, z, in, op));
    }
    Require(Same(hardware.Direct, software.Direct), "the same direct breakdown",
            Describe(x, y, z, in, -1));
    Require(Same(hardware.Reverse, software.Reverse), "the same reverse breakdown",
            Describe(x, y, z, in, -1));
    return 0;
}
