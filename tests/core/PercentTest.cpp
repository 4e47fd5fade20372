/*
 * Checks the conversions between a percentage and its rate in both directions, comparing doubles
 * bit for bit where rounding matters. Whole percentages from 0 to 100 go through PercentToRate and
 * are held against division by 100, then against FormatPercent. Typed and computed percentages go
 * through PercentText and back, so the text must restore the very same rate and carry no spare
 * digit.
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
        // The 2.0 only gives the direction: no quotient here exceeds 1, so the step is always
        // upwards, as from 0.35 for p = 35.
        const double expected = above ? std::nextafter(divided, 2.0) : divided;
        EXPECT_TRUE(test::SameDouble(PercentToRate(p), expected))
            << std::hexfloat << PercentToRate(p) << " vs " << expected;
    }
}

TEST(PercentToRate, WholePercentagesComeBackThroughFormatPercent) {
    for (int p = 0; p <= 100; ++p) {
        // The extra ulp must vanish in the rounding to a whole percentage, so 35 still gives "35".
        EXPECT_EQ(FormatPercent(PercentToRate(p)), std::to_string(p));
    }
}

TEST(PercentText, IsTheShortestTextThatReadsBackToTheRate) {
    struct Row {
        const char* Typed;
        const char* Shown;
    };
    const Row rows[] = {
        {"7.5", "7.5"},
        {"0.5", "0.5"},
        {"99.99", "99.99"},
        {"33.333", "33.333"},
        {"07", "7"},
        {"7.50", "7.5"},
        {"0.001", "0.001"},
        {"12.3456789", "12.3456789"},
        {"0.0000001", "0.0000001"},
        {"", "0"},
        {"19.999999999999999", "20"},
    };
    for (const Row& row : rows) {
        // Doubles just below 20 are about 3.6e-15 apart, so "19.999999999999999" already reads as
        // 20.
        const double rate = PercentToRate(ReadNumber(row.Typed));
        const std::string shown = PercentText(rate);
        EXPECT_EQ(shown, row.Shown) << row.Typed;
        EXPECT_TRUE(test::SameDouble(PercentToRate(ReadNumber(shown)), rate)) << row.Typed;
    }
}

TEST(PercentText, WholePercentagesShowAsFormatPercentWritesThem) {
    for (int p = 0; p < 100; ++p)
        EXPECT_EQ(PercentText(PercentToRate(p)), FormatPercent(PercentToRate(p))) << p;
}

TEST(PercentText, ATinyOrLongPercentageStillReadsBack) {
    for (const double percent : {5e-324, 1e-300, 1.0 / 3, 2.0 / 3, 98.76543210987654}) {
        const double rate = PercentToRate(percent);
        const std::string shown = PercentText(rate);
        EXPECT_TRUE(test::SameDouble(PercentToRate(ReadNumber(shown)), rate)) << shown;
        // 5e-324 times 0.01 rounds to zero, and a zero rate has no digit to spare.
        if (rate != 0) {
            // Its last digit dropped, it reads back no more.
            const std::string shorter = shown.substr(0, shown.size() - 1);
            EXPECT_FALSE(test::SameDouble(PercentToRate(ReadNumber(shorter)), rate)) << shown;
        }
    }
}

} // namespace
} // namespace merniks
