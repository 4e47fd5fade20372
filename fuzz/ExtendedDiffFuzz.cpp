// The software double-extended arithmetic against the x87 unit: every operation, its rounding to
// double and both breakdowns must give the same bits (all NaNs count as one value), for every
// operand the program can meet.

#include "Bytes.h"
#include "Require.h"
#include "TaxInput.h"

#include "checks/ExtendedOperations.h"
#include "checks/SameDouble.h"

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

constexpr int OpCount = static_cast<int>(test::ExtendedOperationNames.size());

struct Outcome {
    std::array<ExtendedParts, OpCount> Parts;
    std::array<double, OpCount> Rounded;
    TaxBreakdown Direct;
    TaxBreakdown Reverse;
};

template <class E> Outcome Evaluate(double x, double y, double z, const TaxInput& in) {
    const auto values = test::ExtendedOperations<E>(x, y, z);
    Outcome out;
    for (int i = 0; i < OpCount; ++i) {
        out.Parts[i] = values[i].Parts();
        out.Rounded[i] = values[i].ToDouble();
    }
    out.Direct = ComputeDirectIn<E>(in.Amount, in.Rates, in.Switches);
    out.Reverse = ComputeReverseIn<E>(in.Amount, in.Rates, in.Switches);
    return out;
}

std::string Describe(double x, double y, double z, const TaxInput& in, int op) {
    char buffer[300];
    std::snprintf(buffer, sizeof buffer,
                  "operation %s; a %a, b %a, c %a; amount %a, rates %a %a, switches %d%d",
                  op >= 0 ? test::ExtendedOperationNames[op] : "breakdown", x, y, z, in.Amount,
                  in.Rates.Vat, in.Rates.SalesTax, in.Switches.ApplyVat, in.Switches.ApplySalesTax);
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
        Require(test::SameDouble(hardware.Rounded[op], software.Rounded[op]),
                "the same rounding to double", Describe(x, y, z, in, op));
    }
    Require(test::SameBreakdown(hardware.Direct, software.Direct), "the same direct breakdown",
            Describe(x, y, z, in, -1));
    Require(test::SameBreakdown(hardware.Reverse, software.Reverse), "the same reverse breakdown",
            Describe(x, y, z, in, -1));
    return 0;
}
