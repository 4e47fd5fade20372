/*
 * Checks PercentToRate for whole percentages from 0 to 100, first bit for bit against a quotient,
 * then by way of FormatPercent back to the same digits.
 */
#include "checks/SameDouble.h"

#include "core/NumberText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

namespace merniks {
namespace {

// p * 0.01 rounded once is one ulp above the double nearest p / 100 for exactly these.
constexpr std::array<int, 10> OneUlpAbove{35, 41, 47, 57, 69, 70, 82, 83, 94, 95};

TEST(PercentToRate, WholePercentagesAreOneRoundingOfTimesOneHundredth) {
    for (int p = 0; p <= 100; ++p) {
        SCOPED_TRACE(p);
        const double divided = p / 100.0;
        const bool above =
            std::find(OneUlpAbove.begin(), OneUlpAbove.end(), p) != OneUlpAbove.end();
        // 2.0 is above every quotient here, the largest being 1.0, so nextafter steps up by one
        // ulp.
        const double expected = above ? std::nextafter(divided, 2.0) : divided;
        EXPECT_TRUE(test::SameDouble(PercentToRate(p), expected))
            << std::hexfloat << PercentToRate(p) << " vs " << expected;
    }
}

// The rates one ulp high, such as that of 35, must still print without a trace of it.
TEST(PercentToRate, WholePercentagesComeBackThroughFormatPercent) {
    for (int p = 0; p <= 100; ++p) {
        EXPECT_EQ(FormatPercent(PercentToRate(p)), std::to_string(p));
    }
}

} // namespace
} // namespace merniks
