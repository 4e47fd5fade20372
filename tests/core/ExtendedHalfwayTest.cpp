#include "ExtendedTypes.h"
#include "checks/SameDouble.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>

namespace merniks {
namespace {

template <class E> class ExtendedRounding : public ::testing::Test {};
TYPED_TEST_SUITE(ExtendedRounding, test::ExtendedTypes, test::ExtendedTypeName);

// Compute is a plain function pointer, so the lambdas in the tables can't capture. It runs inside
// Check, after the row's name is on the trace.
struct Case {
    const char* Name;
    double (*Compute)();
    double Expected;
};

void Check(const Case& c) {
    SCOPED_TRACE(c.Name);
    const double got = c.Compute();
    // EXPECT lets the later rows run after a failure, and hexfloat shows differences in the last
    // bit.
    EXPECT_TRUE(test::SameDouble(got, c.Expected)) << std::hexfloat << got << " != " << c.Expected;
}

constexpr double Tiny = std::numeric_limits<double>::denorm_min();
constexpr double Inf = std::numeric_limits<double>::infinity();

// Results exact in 64 bits that fall on, next to or beyond a boundary of double: one rounding,
// to nearest even, also into the subnormals and up to infinity.
TYPED_TEST(ExtendedRounding, ToDoubleAtDoubleMidpoints) {
    using E = TypeParam;
    // The neighbour with an even last bit wins a tie: 1.5 * Tiny lies between Tiny (odd) and 2 *
    // Tiny (even) and goes up. DBL_MAX is odd too, so adding half its ulp, 2^970, gives infinity.
    const Case cases[] = {
        {"OnePlusHalfUlp_TiesDown", [] { return (E(1.0) + E(0x1p-53)).ToDouble(); }, 1.0},
        {"OddPlusHalfUlp_TiesUp", [] { return (E(1.0 + 0x1p-52) + E(0x1p-53)).ToDouble(); },
         1.0 + 0x1p-51},
        {"OnePlusHalfUlpAndABit_RoundsUp",
         [] { return ((E(1.0) + E(0x1p-53)) + E(0x1p-63)).ToDouble(); }, 1.0 + 0x1p-52},
        {"HalfTiny_TiesToZero", [] { return (E(Tiny) * E(0.5)).ToDouble(); }, 0.0},
        {"QuarterTiny_ToZero", [] { return (E(Tiny) * E(0.25)).ToDouble(); }, 0.0},
        {"ThreeQuartersTiny_ToTiny", [] { return (E(Tiny) * E(0.75)).ToDouble(); }, Tiny},
        {"HalfTinyAndABit_ToTiny", [] { return (E(Tiny) * E(0.5 + 0x1p-53)).ToDouble(); }, Tiny},
        {"OneAndAHalfTiny_TiesUp", [] { return (E(Tiny) * E(1.5)).ToDouble(); }, 2 * Tiny},
        {"LargestSubnormalPlusHalfTiny_TiesToDblMin",
         [] { return (E(DBL_MIN - Tiny) + E(Tiny) * E(0.5)).ToDouble(); }, DBL_MIN},
        {"EvenSubnormalPlusHalfTiny_TiesDown",
         [] { return (E(DBL_MIN - 2 * Tiny) + E(Tiny) * E(0.5)).ToDouble(); }, DBL_MIN - 2 * Tiny},
        {"DblMinMinusHalfTiny_TiesToDblMin",
         [] { return (E(DBL_MIN) + E(-Tiny) * E(0.5)).ToDouble(); }, DBL_MIN},
        {"DblMaxPlusHalfUlp_TiesToInfinity", [] { return (E(DBL_MAX) + E(0x1p970)).ToDouble(); },
         Inf},
        {"DblMaxPlusLessThanHalfUlp_StaysDblMax",
         [] { return (E(DBL_MAX) + E(0x1p970 - 0x1p960)).ToDouble(); }, DBL_MAX},
        {"TwiceDblMax_Infinity", [] { return (E(DBL_MAX) * E(2.0)).ToDouble(); }, Inf},
        // Rounded first to 64 bits (down, onto a double midpoint), then to even.
        {"RoundsTwice", [] { return ((E(1.0) + E(0x1p-53)) + E(0x1p-65)).ToDouble(); }, 1.0},
    };
    for (const Case& c : cases) {
        Check(c);
    }
}

// Exact results that need a 65th bit ending in 1: halfway between two extended values.
// Subtracting the leading part shows where the 64-bit result went.
TYPED_TEST(ExtendedRounding, HalfwayIn64Bits) {
    using E = TypeParam;
    // Must stay constexpr: the lambdas read it without a capture.
    constexpr double k = 0x1p32;
    // Extended values from 2^64 up to 2^65 are 2 apart. (k + 1) * (k + 3) is k * k + 4k + 3,
    // halfway between the values ending in + 2 and + 4; the second is even, so 4 is left after the
    // subtraction.
    const Case cases[] = {
        {"SumTiesDownToEven", [] { return ((E(1.0) + E(0x1p-64)) + E(-1.0)).ToDouble(); }, 0.0},
        {"SumTiesUpToEven",
         [] { return (((E(1.0) + E(0x1p-63)) + E(0x1p-64)) + E(-1.0)).ToDouble(); }, 0x1p-62},
        {"ProductTiesDownToEven",
         [] { return (E(k + 1) * E(k + 1) + E(-(k * k + 2 * k))).ToDouble(); }, 0.0},
        {"ProductTiesUpToEven",
         [] { return (E(k + 1) * E(k + 3) + E(-(k * k + 4 * k))).ToDouble(); }, 4.0},
        {"ProductAboveHalf",
         [] { return (E(k + 1) * E(k + 3.5) + E(-(k * k + 4.5 * k))).ToDouble(); }, 4.0},
    };
    for (const Case& c : cases) {
        Check(c);
    }
}

TYPED_TEST(ExtendedRounding, SpecialValues) {
    using E = TypeParam;
    const Case cases[] = {
        {"InfinityTimesZero_NaN", [] { return (E(Inf) * E(0.0)).ToDouble(); },
         std::numeric_limits<double>::quiet_NaN()},
        {"InfinityPlusInfinity", [] { return (E(Inf) + E(Inf)).ToDouble(); }, Inf},
        {"OneOverZero_Infinity", [] { return (E(1.0) / E(0.0)).ToDouble(); }, Inf},
        {"InfinityOverOnePointTwo", [] { return (E(Inf) / E(1.2)).ToDouble(); }, Inf},
        {"TinyOverDblMax_Zero", [] { return (E(Tiny) / E(DBL_MAX)).ToDouble(); }, 0.0},
        {"DblMaxOverTiny_Infinity", [] { return (E(DBL_MAX) / E(Tiny)).ToDouble(); }, Inf},
        {"DblMaxOverTinyTimesTiny_Back",
         [] { return ((E(DBL_MAX) / E(Tiny)) * E(Tiny)).ToDouble(); }, DBL_MAX},
    };
    for (const Case& c : cases) {
        Check(c);
    }
}

} // namespace
} // namespace merniks
