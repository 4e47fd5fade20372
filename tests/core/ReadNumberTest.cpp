/*
 * Checks how much of a text ReadNumber takes as a number and that the double it returns is
 * correctly rounded. A table of short texts fixes the accepted forms and the edges of the double
 * range, two tests feed it texts about a megabyte long, and a last one compares it with
 * std::from_chars on generated texts. Results are compared through SameDouble, bit for bit, so a
 * value one unit off in its last place fails, and so does a zero with the wrong sign.
 */
#include "ExactDecimal.h"
#include "checks/SameDouble.h"

#include "core/NumberText.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <charconv>
#include <cstdint>
#include <limits>
#include <ostream>
#include <random>
#include <string>
#include <vector>

namespace merniks {
namespace {

constexpr double Inf = std::numeric_limits<double>::infinity();
// 2^-1074, the smallest positive double. Half of it is the tie between 0 and Tiny that several
// rows below sit on or beside.
constexpr double Tiny = std::numeric_limits<double>::denorm_min();

struct Reading {
    const char* Name;
    const char* Text;
    double Expected;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// Reading.
void PrintTo(const Reading& row, std::ostream* out) {
    *out << row.Name;
}

class ReadNumberTable : public ::testing::TestWithParam<Reading> {};

TEST_P(ReadNumberTable, Reads) {
    const Reading& r = GetParam();
    const double got = ReadNumber(r.Text);
    // The bits are compared, so "-5" and "abc" must give +0.0; -0.0 would fail although it equals
    // 0. Hexfloat output makes a difference in the last bit visible.
    EXPECT_TRUE(test::SameDouble(got, r.Expected)) << std::hexfloat << got << " != " << r.Expected;
}

// A number has to start with a digit: a sign, a point or a space in front gives 0. An exponent
// counts only if it has a digit, so "1e+" reads as 1, while "1.e2" is 100 because the fraction may
// be empty. The midpoint rows differ in their last digit only: the tie above DBL_MAX is about
// 1.79769313486231581e308, so ...158e308 rounds down to DBL_MAX and ...159e308 up to infinity.
const Reading Readings[] = {
    {"12abc", "12abc", 12},
    {"1e3", "1e3", 1000},
    {"2_5E_minus1", "2.5E-1", 0.25},
    {"1_comma_5", "1,5", 1},
    {"0x10", "0x10", 0},
    {"007", "007", 7},
    {"minus5", "-5", 0},
    {"plus5", "+5", 0},
    {"dot5", ".5", 0},
    {"space7", " 7", 0},
    {"abc", "abc", 0},
    {"empty", "", 0},
    {"inf", "inf", 0},
    {"nan", "nan", 0},
    {"1e999", "1e999", Inf},
    {"1e_minus999", "1e-999", 0},
    {"1e", "1e", 1},
    {"1e_plus", "1e+", 1},
    {"1e_minus", "1e-", 1},
    {"1E_x", "1Ex", 1},
    {"1_dot", "1.", 1},
    {"1_dot_e2", "1.e2", 100},
    {"1_dot_5e_plus2x", "1.5e+2x", 150},
    {"1_dot_5_dot_5", "1.5.5", 1.5},
    {"0_dot_1", "0.1", 0.1},
    {"123456789012345678901234567890", "123456789012345678901234567890",
     123456789012345678901234567890.0},
    {"0e99999999999999999999", "0e99999999999999999999", 0},
    {"1e99999999999999999999", "1e99999999999999999999", Inf},
    {"1e_minus99999999999999999999", "1e-99999999999999999999", 0},
    {"1e_minus9223372036854775809", "1e-9223372036854775809", 0},
    {"DblMax", "1.7976931348623157e308", DBL_MAX},
    {"JustBelowDblMaxMidpoint", "1.7976931348623158e308", DBL_MAX},
    {"JustAboveDblMaxMidpoint", "1.7976931348623159e308", Inf},
    {"DblMin", "2.2250738585072014e-308", DBL_MIN},
    {"LargestSubnormal", "2.2250738585072009e-308", DBL_MIN - Tiny},
    {"1e_minus320", "1e-320", 1e-320},
    {"Tiny", "4.9406564584124654e-324", Tiny},
    {"JustAboveHalfTiny", "2.4703282292062328e-324", Tiny},
    {"JustBelowHalfTiny", "2.4703282292062327e-324", 0},
    {"FullwidthDigitOne", "\xEF\xBC\x91", 0},
    {"NoBreakSpace7",
     "\xC2\xA0"
     "7",
     0},
    {"ArabicIndicDigitThree", "\xD9\xA3", 0},
};

// GoogleTest takes only letters, digits and underscores in these names and wants them unique,
// hence spellings such as "1_dot_5_dot_5".
INSTANTIATE_TEST_SUITE_P(Texts, ReadNumberTable, ::testing::ValuesIn(Readings),
                         [](const auto& info) { return std::string(info.param.Name); });

struct LongReading {
    const char* Name;
    std::string Text;
    double Expected;
};

std::string Repeat(char c, std::size_t n) {
    return std::string(n, c);
}

// The exponents written out in MegabyteTexts, such as e-1000000 and e1000001, cancel exactly this
// many zeros, so they must change together with it.
constexpr std::size_t Megabyte = 1'000'000;

// Midpoints between neighbouring doubles, written out exactly: whether they round up depends
// on a digit a megabyte further on.
TEST(ReadNumberLong, MegabyteTextsRoundByTheirLastDigit) {
    // (2^53 + 1) * 2^-53 is 1 + 2^-53, halfway between 1 and the next double. A tie goes to the
    // even neighbour, here 1.0, and any non-zero digit after it tips the result to 1 + 2^-52.
    const std::string onePlusHalfUlp = test::ExactDecimal(0x20'0000'0000'0001, -53);
    const std::string halfTiny = test::ExactDecimal(1, -1075);
    // (2^53 - 1) * 2^-1075 lies halfway between the largest subnormal and DBL_MIN. The tie goes up
    // to DBL_MIN, whose last bit is even; without its last digit the text is below the tie.
    const std::string belowDblMin = test::ExactDecimal(0x1F'FFFF'FFFF'FFFF, -1075); // 767 digits
    // (2^54 - 1) * 2^970 is 2^1024 - 2^970, the tie between DBL_MAX and infinity. It is a whole
    // number ending in 2, so a final "1" lowers it by one, and a "." has to precede appended zeros
    // or they would multiply it.
    const std::string aboveDblMax = test::ExactDecimal(0x3F'FFFF'FFFF'FFFF, 970);
    const std::string zeros = Repeat('0', Megabyte);
    const LongReading readings[] = {
        {"OnePlusHalfUlp", onePlusHalfUlp, 1.0},
        {"OnePlusHalfUlpZeros", onePlusHalfUlp + zeros, 1.0},
        {"OnePlusHalfUlpZerosOne", onePlusHalfUlp + zeros + "1", 1.0 + 0x1p-52},
        {"HalfTiny", halfTiny, 0},
        {"HalfTinyZerosOne", halfTiny + zeros + "1", Tiny},
        {"HalfTinyLastDigitDropped", halfTiny.substr(0, halfTiny.size() - 1), 0},
        {"LargestSubnormalPlusHalfTiny", belowDblMin, DBL_MIN},
        {"LargestSubnormalPlusHalfTinyLastDigitDropped",
         belowDblMin.substr(0, belowDblMin.size() - 1), DBL_MIN - Tiny},
        {"DblMaxPlusHalfUlp", aboveDblMax, Inf},
        {"DblMaxPlusHalfUlpLastDigitLowered", aboveDblMax.substr(0, aboveDblMax.size() - 1) + "1",
         DBL_MAX},
        {"DblMaxPlusHalfUlpDotZerosOne", aboveDblMax + "." + zeros + "1", Inf},
    };
    for (const LongReading& r : readings) {
        SCOPED_TRACE(r.Name);
        const double got = ReadNumber(r.Text);
        EXPECT_TRUE(test::SameDouble(got, r.Expected))
            << std::hexfloat << got << " != " << r.Expected;
    }
}

TEST(ReadNumberLong, MegabyteTexts) {
    const std::string zeros = Repeat('0', Megabyte);
    // Neither the digits nor the exponent settles a result alone: "1" and a million zeros is far
    // beyond DBL_MAX until e-1000000 brings it back to 1. Exponents too large for 64 bits must
    // still outweigh a million digits.
    const LongReading readings[] = {
        {"MegabyteOfOnes", Repeat('1', Megabyte), Inf},
        {"MegabyteOfZeros", zeros, 0},
        {"MegabyteOfZerosThenSeven", zeros + "7", 7},
        {"OneThenMegabyteOfZerosTimesTenToMinusMegabyte", "1" + zeros + "e-1000000", 1},
        {"PointMegabyteOfZerosOneTimesTenToMegabyte", "0." + zeros + "1e1000001", 1},
        {"MegabyteOfNinesTimesTenToHugeNegative", Repeat('9', Megabyte) + "e-99999999999999999999",
         0},
        {"PointMegabyteOfZerosOneTimesTenToHuge", "0." + zeros + "1e99999999999999999999", Inf},
        {"MegabyteOfDigitsThenLetters", "25" + zeros + "e-1000000abc", 25},
    };
    for (const LongReading& r : readings) {
        SCOPED_TRACE(r.Name);
        const double got = ReadNumber(r.Text);
        EXPECT_TRUE(test::SameDouble(got, r.Expected))
            << std::hexfloat << got << " != " << r.Expected;
    }
}

} // namespace
} // namespace merniks

namespace merniks {
namespace {

// Short numbers take a quicker path than long ones; both must round as a correct conversion
// does, at the edges of that path (19 digits, 2^53, powers of ten up to 22) and past them.
TEST(ReadNumberShort, RoundsAsACorrectConversion) {
#if !defined(__cpp_lib_to_chars)
    // The skip returns from the test, so the loop below never compares against the placeholder 0
    // in expected.
    GTEST_SKIP() << "this C++ library has no from_chars for double to compare with";
#endif
    // The fixed seed gives the same texts on every run, so a failure can be repeated.
    std::mt19937_64 random(19);
    std::vector<std::string> texts = {"9007199254740992",
                                      "9007199254740993",
                                      "9007199254740992e22",
                                      "9007199254740993e-22",
                                      "1234567890123456789",
                                      "12345678901234567890",
                                      "1e22",
                                      "1e23",
                                      "1e-22",
                                      "1e-23",
                                      "0.1",
                                      "4.35",
                                      "0.30000000000000004"};
    for (int i = 0; i < 300000; ++i) {
        std::string text = std::to_string(random() % 10);
        // With the first digit this makes 1 to 21 digits, on both sides of the 19-digit edge.
        const std::size_t digits = random() % 21;
        for (std::size_t d = 0; d < digits; ++d)
            text += static_cast<char>('0' + random() % 10);
        // The position runs from 1 to the length: the point may come last but never first, which
        // ReadNumber would read as 0.
        if (random() % 2 != 0)
            text.insert(1 + random() % text.size(), ".");
        // Exponents run from -30 to 30. The cast comes before the subtraction because the
        // generator's values are unsigned and would wrap.
        if (random() % 3 == 0)
            text += "e" + std::to_string(static_cast<int>(random() % 61) - 30);
        texts.push_back(text);
    }
    for (const std::string& text : texts) {
        double expected = 0;
#if defined(__cpp_lib_to_chars)
        std::from_chars(text.data(), text.data() + text.size(), expected);
#endif
        ASSERT_TRUE(test::SameDouble(ReadNumber(text), expected)) << text;
    }
}

} // namespace
} // namespace merniks
