#include "core/FixedText.h"
#include "core/NumberText.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <ostream>
#include <random>
#include <string>
#include <vector>

namespace merniks {
namespace {

// std::bit_cast is not in every toolchain's library here.
double FromBits(std::uint64_t bits) {
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}
std::uint64_t ToBits(double value) {
    std::uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

constexpr double Inf = std::numeric_limits<double>::infinity();
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

struct Writing {
    const char* Name;
    double Value;
    std::string Expected;
};

std::string WritingName(const ::testing::TestParamInfo<Writing>& info) {
    return info.param.Name;
}

void PrintTo(const Writing& row, std::ostream* out) {
    *out << row.Name;
}

class FormatMoneyTable : public ::testing::TestWithParam<Writing> {};

TEST_P(FormatMoneyTable, Writes) {
    EXPECT_EQ(FormatMoney(GetParam().Value), GetParam().Expected);
}

const std::string Out(MoneyOutOfRange);

const Writing MoneyWritings[] = {
    {"0", 0.0, "0.00"},
    {"100", 100.0, "100.00"},
    {"79_37", 79.36507936507937, "79.37"},
    // Exact halves round to even; most decimal halves are not exact in binary.
    {"0_125", 0.125, "0.12"},
    {"0_375", 0.375, "0.38"},
    {"0_005", 0.005, "0.01"},
    {"0_015", 0.015, "0.01"},
    {"2_675", 2.675, "2.67"},
    {"1_005", 1.005, "1.00"},
    {"Tiny", std::numeric_limits<double>::denorm_min(), "0.00"},
    // All the digits of the binary value, not zeros after the 17th.
    {"1e17", 1e17, "100000000000000000.00"},
    {"1e23", 1e23, "99999999999999991611392.00"},
    {"2pow64", 0x1p64, "18446744073709551616.00"},
    {"123456789012345678901234567890", 123456789012345678901234567890.0,
     "123456789012345677877719597056.00"},
    {"Infinity", Inf, "inf"},
    {"MinusInfinity", -Inf, "-inf"},
    {"NaN", NaN, Out},
    {"MinusNaN", -NaN, Out},
    // The literal 1e252 is the double just above 10^252: 253 integer digits.
    {"1e252", 1e252, Out},
    {"DblMax", DBL_MAX, Out},
};

INSTANTIATE_TEST_SUITE_P(Values, FormatMoneyTable, ::testing::ValuesIn(MoneyWritings), WritingName);

TEST(FormatMoneyLimit, LargestValueBelowTenToThe252FillsTheField) {
    const double largest = std::nextafter(1e252, 0.0);
    const std::string text = FormatMoney(largest);
    ASSERT_EQ(text.size(), 255u);
    EXPECT_EQ(text.substr(252), ".00");
    EXPECT_EQ(text.find_first_not_of("0123456789"), 252u);
    EXPECT_EQ(ReadNumber(text), largest);
    EXPECT_EQ(FormatMoney(std::nextafter(largest, Inf)), Out);
}

// What the C library's printf writes, which the program's own text must match, with the
// locale's decimal point (these tests run under a comma locale too) put back to ".".
std::string Printed(double value, int decimals) {
    char buffer[400];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
    std::string text = buffer;
    const std::string point = std::localeconv()->decimal_point;
    if (const std::size_t at = text.find(point); point != "." && at != std::string::npos)
        text.replace(at, point.size(), ".");
    return text;
}

// Below 10^16 the cents are worked out without the C library; they must be the digits that
// "%.2f" writes for every double there, ties, subnormals and the edge included.
TEST(FormatMoneyCents, SameAsTheCLibraryBelowTenToThe16) {
    std::mt19937_64 random(2026);
    std::vector<double> values = {0.0,
                                  0.005,
                                  0.015,
                                  0.125,
                                  0.375,
                                  1.0 / 1024,
                                  2.675,
                                  0x1p52,
                                  0x1p52 + 1,
                                  0x1p53,
                                  std::nextafter(1e16, 0.0),
                                  std::numeric_limits<double>::denorm_min(),
                                  DBL_MIN};
    for (int i = 0; i < 200000; ++i) {
        // Every binade below 10^16, cent amounts, and exact multiples of 1/8 (ties at a cent).
        const double anyBits = FromBits(random() % ToBits(1e16));
        values.push_back(anyBits);
        values.push_back(static_cast<double>(random() % 100'000'000'000) / 100);
        values.push_back(static_cast<double>(random() % 8'000'000'000) / 8);
    }
    for (const double value : values) {
        ASSERT_EQ(FormatMoney(value), Printed(value, 2)) << std::hexfloat << value;
    }
}

// From 10^16 every double is an integer, written from its bits below 2^128 and by the long
// path above: the digits "%.2f" writes either way, at the block edges of 10^16 and 10^32 too.
TEST(FormatMoneyWhole, SameAsTheCLibraryFromTenToThe16) {
    std::mt19937_64 random(2027);
    std::vector<double> values = {1e16,          0x1p54,
                                  0x1p64 - 2048, 0x1p64,
                                  1e32,          std::nextafter(1e32, 0.0),
                                  0x1p127,       std::nextafter(0x1p128, 0.0),
                                  0x1p128,       84e24,
                                  99e23};
    const std::uint64_t low = ToBits(1e16);
    const std::uint64_t high = ToBits(0x1p130);
    for (int i = 0; i < 100000; ++i)
        values.push_back(FromBits(low + random() % (high - low)));
    for (const double value : values) {
        ASSERT_EQ(FormatMoney(value), Printed(value, 2)) << std::hexfloat << value;
    }
}

// Every other double too: negatives, -0, the integers past 2^53 up to the largest, infinity.
TEST(FixedTextDigits, SameAsTheCLibraryForEveryKindOfDouble) {
    std::mt19937_64 random(1219);
    std::vector<double> values = {0.0,
                                  -0.0,
                                  Inf,
                                  -Inf,
                                  0.5,
                                  1.5,
                                  2.5,
                                  -0.5,
                                  -0.004,
                                  -2.675,
                                  0x1p53,
                                  0x1p53 + 2,
                                  0x1p63,
                                  0x1p64 + 4096,
                                  1e16,
                                  1e23,
                                  DBL_MAX,
                                  -DBL_MAX,
                                  std::numeric_limits<double>::denorm_min()};
    for (int i = 0; i < 100000; ++i) {
        values.push_back(FromBits(random()));
        values.push_back(std::ldexp(static_cast<double>(random() % 4096) / 8,
                                    static_cast<int>(random() % 1024)));
    }
    for (const double value : values) {
        if (std::isnan(value))
            continue;
        ASSERT_EQ(FixedText<0>(value), Printed(value, 0)) << std::hexfloat << value;
        ASSERT_EQ(FixedText<2>(value), Printed(value, 2)) << std::hexfloat << value;
    }
}

class FormatPercentTable : public ::testing::TestWithParam<Writing> {};

TEST_P(FormatPercentTable, Writes) {
    EXPECT_EQ(FormatPercent(GetParam().Value), GetParam().Expected);
}

const Writing PercentWritings[] = {
    {"0_2", 0.2, "20"},
    {"0_05", 0.05, "5"},
    {"0", 0.0, "0"},
    {"1", 1.0, "100"},
    {"0_18", 0.18, "18"},
    // rate * 100 rounded to double lands on an exact half, which goes to even.
    {"0_005", 0.005, "0"},
    {"0_015", 0.015, "2"},
    {"0_025", 0.025, "2"},
    {"0_035", 0.035, "4"},
    {"0_125", 0.125, "12"},
    {"0_999", 0.999, "100"},
    {"Infinity", Inf, "inf"},
    {"NaN", NaN, "nan"},
    {"MinusNaN", -NaN, "nan"},
    // The product leaves the double range.
    {"DblMax", DBL_MAX, "inf"},
};

INSTANTIATE_TEST_SUITE_P(Values, FormatPercentTable, ::testing::ValuesIn(PercentWritings),
                         WritingName);

TEST(FormatPercentLimit, HugeRateWritesAllItsDigits) {
    const std::string text = FormatPercent(1e306);
    ASSERT_EQ(text.size(), 309u);
    EXPECT_EQ(text.find_first_not_of("0123456789"), std::string::npos);
    EXPECT_EQ(ReadNumber(text), 1e308);
}

} // namespace
} // namespace merniks
