// ReadNumber against glibc's strtod, which rounds correctly, on texts too long for the quick
// path: midpoints between neighbouring doubles and the texts just beside them, and random
// texts of 20 to over 800 digits across the whole range of doubles and a little beyond.

#include "ExactDecimal.h"
#include "checks/SameDouble.h"

#include "core/NumberScanner.h"
#include "core/NumberText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cfloat>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <ostream>
#include <random>
#include <string>

namespace merniks {
namespace {

constexpr double Tiny = std::numeric_limits<double>::denorm_min();
constexpr std::uint64_t Seed = 20261219;

// Digits * 10^Exponent.
struct Decimal {
    std::string Digits;
    std::int64_t Exponent = 0;
};

// strtod is given no point, so that the locale does not matter.
double Strtod(const Decimal& d) {
    const std::string text = d.Digits + "e" + std::to_string(d.Exponent);
    return std::strtod(text.c_str(), nullptr);
}

// The same value as a field's text, with pointAt of the digits before a point.
std::string FieldText(const Decimal& d, std::size_t pointAt) {
    std::string text = pointAt == 0 ? "0" : d.Digits.substr(0, pointAt);
    const std::size_t fraction = d.Digits.size() - pointAt;
    if (fraction > 0)
        text += "." + d.Digits.substr(pointAt);
    const std::int64_t exponent = d.Exponent + static_cast<std::int64_t>(fraction);
    if (exponent != 0)
        text += "e" + std::to_string(exponent);
    return text;
}

std::string Hex(double value) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%a", value);
    return buffer;
}

double Next(double value) {
    return std::bit_cast<double>(std::bit_cast<std::uint64_t>(value) + 1);
}

// The exact midpoint between a finite value >= 0 and the next double up.
Decimal MidpointAbove(double value) {
    const auto bits = std::bit_cast<std::uint64_t>(value);
    const std::uint64_t field = bits >> 52;
    const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
    const std::uint64_t significand = field == 0 ? fraction : fraction | std::uint64_t{1} << 52;
    const int exponent = field == 0 ? -1074 : static_cast<int>(field) - 1075;
    const std::string text = test::ExactDecimal(2 * significand + 1, exponent - 1);
    const std::size_t point = std::min(text.find('.'), text.size());
    std::string digits = text.substr(0, point) + text.substr(std::min(point + 1, text.size()));
    digits.erase(0, digits.find_first_not_of('0'));
    return {digits, -static_cast<std::int64_t>(text.size() - std::min(point + 1, text.size()))};
}

// One unit of the last digit less: the digits are not all zeros.
Decimal Lowered(Decimal d) {
    std::size_t i = d.Digits.size();
    while (d.Digits[--i] == '0')
        d.Digits[i] = '9';
    --d.Digits[i];
    return d;
}

// A digit 1 more after the last.
Decimal Raised(const Decimal& d) {
    return {d.Digits + "1", d.Exponent - 1};
}

// What differs between ReadNumber on the field text, strtod and, where given, the known value.
std::string Difference(const Decimal& d, std::size_t pointAt, const double* known = nullptr) {
    const std::string field = FieldText(d, pointAt);
    const double read = ReadNumber(field);
    const double expected = known ? *known : Strtod(d);
    const bool strtodAgrees = !known || test::SameDouble(Strtod(d), *known);
    if (test::SameDouble(read, expected) && strtodAgrees)
        return {};
    return "\"" + field.substr(0, 60) + "...\" (" + std::to_string(field.size()) +
           " bytes): " + Hex(read) + " against " + Hex(expected) +
           (strtodAgrees ? "" : ", strtod " + Hex(Strtod(d))) + "\n";
}

// The midpoint rounds to the even one of the two doubles; a unit of its last digit below it
// or a digit above decides for the lower or the upper one.
std::string MidpointDifferences(double below, std::size_t pointAt) {
    const Decimal midpoint = MidpointAbove(below);
    const double above = Next(below);
    const double even = (std::bit_cast<std::uint64_t>(below) & 1) == 0 ? below : above;
    const auto at = [&](const Decimal& d) { return std::min(pointAt, d.Digits.size()); };
    return Difference(midpoint, at(midpoint), &even) +
           Difference(Lowered(midpoint), at(midpoint), &below) +
           Difference(Raised(midpoint), at(midpoint), &above);
}

struct Neighbours {
    const char* Name;
    double Below; // and the next double up
};

void PrintTo(const Neighbours& row, std::ostream* out) {
    *out << row.Name;
}

class ReadNumberMidpoint : public ::testing::TestWithParam<Neighbours> {};

TEST_P(ReadNumberMidpoint, RoundsToEvenAndEitherWayBesideIt) {
    const double below = GetParam().Below;
    // No point (digits and an exponent), "d.ddd", and "0.ddd".
    for (const std::size_t pointAt : {std::string::npos, std::size_t{1}, std::size_t{0}})
        EXPECT_EQ(MidpointDifferences(below, pointAt), "") << "point after " << pointAt;
}

const Neighbours Midpoints[] = {
    {"ZeroAndTiny", 0.0},
    {"TinyAndTwiceTiny", Tiny},
    {"SubnormalNearTenToMinus320", 1e-320},
    {"BelowLargestSubnormal", DBL_MIN - 2 * Tiny},
    {"LargestSubnormalAndDblMin", DBL_MIN - Tiny},
    {"DblMinAndNext", DBL_MIN},
    {"NearTenToMinus300", 1e-300},
    {"NearTenToMinus23", 1e-23},
    {"NearTenToMinus22", 1e-22},
    {"BelowOne", 1.0 - 0x1p-53},
    {"One", 1.0},
    {"BelowTwoTo53", 0x1p53 - 1},
    {"TwoTo53", 0x1p53},
    {"NearTenToThe22", 1e22},
    {"NearTenToThe23", 1e23},
    {"NearTenToThe300", 1e300},
    {"BelowTwoTo1023", 0x1p1023 - 0x1p970},
    {"TwoTo1023", 0x1p1023},
    {"BelowDblMax", DBL_MAX - 0x1p971},
    {"DblMaxAndInfinity", DBL_MAX},
};

INSTANTIATE_TEST_SUITE_P(Doubles, ReadNumberMidpoint, ::testing::ValuesIn(Midpoints),
                         [](const auto& info) { return std::string(info.param.Name); });

// Midpoints of random doubles, normal and subnormal, and texts that share a prefix of 20
// or more digits with one and go on at random.
TEST(ReadNumberStrtod, NearMidpointsOfRandomDoubles) {
    std::mt19937_64 random(Seed);
    std::string differences;
    for (int i = 0; i < 3000 && differences.size() < 2000; ++i) {
        std::uint64_t bits = i % 3 == 0 ? random() % (std::uint64_t{1} << 52) : random() >> 1;
        if (bits >= 0x7FF0'0000'0000'0000)
            bits -= 0x0010'0000'0000'0000;
        const double below = std::bit_cast<double>(bits);
        const Decimal midpoint = MidpointAbove(below);
        const std::size_t pointAt = random() % (midpoint.Digits.size() + 1);
        differences += MidpointDifferences(below, pointAt);

        if (midpoint.Digits.size() <= 20)
            continue;
        Decimal near = midpoint;
        near.Digits.resize(20 + random() % (midpoint.Digits.size() - 20));
        const std::size_t more = random() % 40;
        for (std::size_t d = 0; d < more; ++d)
            near.Digits += static_cast<char>('0' + random() % 10);
        near.Exponent += static_cast<std::int64_t>(midpoint.Digits.size()) -
                         static_cast<std::int64_t>(near.Digits.size());
        differences += Difference(near, random() % (near.Digits.size() + 1));
    }
    EXPECT_EQ(differences, "") << "seed " << Seed;
}

// Up to 19 digits, read from one 64-bit integer, at every exponent that gives a double and
// beyond: integers past 2^53, powers of ten past 10^22, subnormals, the edges of the range.
TEST(ReadNumberStrtod, ShortTextsAtEveryExponent) {
    std::mt19937_64 random(Seed);
    std::string differences;
    for (int i = 0; i < 200000 && differences.size() < 2000; ++i) {
        const std::size_t count = 1 + random() % 19;
        Decimal d;
        d.Digits += static_cast<char>('1' + random() % 9);
        while (d.Digits.size() < count)
            d.Digits += static_cast<char>('0' + random() % 10);
        const std::int64_t point = -345 + static_cast<std::int64_t>(random() % 660);
        d.Exponent = point - static_cast<std::int64_t>(count);
        differences += Difference(d, random() % (count + 1));
    }
    EXPECT_EQ(differences, "") << "seed " << Seed;
}

// A text of digits and at most one point is read in one pass when it has at most 19 digits:
// the same double as strtod and as the scanner fed a byte at a time, leading zeros, a point at
// the end and 20 digits (the scanner's again) included.
TEST(ReadNumberStrtod, PlainTextsReadInOnePass) {
    std::mt19937_64 random(Seed);
    std::string differences;
    for (int i = 0; i < 200000 && differences.size() < 2000; ++i) {
        const std::size_t count = 1 + random() % 20;
        std::string text;
        while (text.size() < count)
            text += static_cast<char>('0' + (random() % 3 == 0 ? 0 : random() % 10));
        // strtod gets the digits and an exponent, whatever the locale's point.
        const std::string digits = text;
        std::size_t pointAt = count;
        if (random() % 4 != 0) {
            pointAt = 1 + random() % count;
            text.insert(pointAt, ".");
        }
        NumberScanner bytes;
        for (const char c : text)
            bytes.Feed(std::string_view(&c, 1));
        const double expected = Strtod({digits, -static_cast<std::int64_t>(count - pointAt)});
        const double read = ReadNumber(text);
        if (!test::SameDouble(read, expected) || !test::SameDouble(bytes.Value(), expected))
            differences += text + ": " + Hex(read) + ", a byte at a time " + Hex(bytes.Value()) +
                           " against " + Hex(expected) + "\n";
    }
    EXPECT_EQ(differences, "") << "seed " << Seed;
}

// Random digits, or mostly zeros or mostly nines (near powers of ten), of 20 to 800 digits and
// now and then more than the 800 that are kept, at exponents across the range and beyond it,
// the subnormals and the largest doubles more often.
TEST(ReadNumberStrtod, LongRandomTexts) {
    struct Range {
        std::int64_t Low, High; // of the point exponent
    };
    const Range ranges[] = {{-335, 315}, {-330, -300}, {300, 312}, {-25, 25}};
    const char* const alphabets[] = {"0123456789", "0000000001", "9999999990"};
    std::mt19937_64 random(Seed);
    std::string differences;
    for (int i = 0; i < 20000 && differences.size() < 2000; ++i) {
        const std::size_t count = random() % 10 == 0 ? 801 + random() % 400 : 20 + random() % 781;
        const char* alphabet = alphabets[random() % 3];
        Decimal d;
        d.Digits += static_cast<char>('1' + random() % 9);
        if (alphabet[0] == '9')
            d.Digits[0] = '9';
        while (d.Digits.size() < count)
            d.Digits += alphabet[random() % 10];
        const Range& range = ranges[random() % 4];
        const auto span = static_cast<std::uint64_t>(range.High - range.Low + 1);
        const std::int64_t point = range.Low + static_cast<std::int64_t>(random() % span);
        d.Exponent = point - static_cast<std::int64_t>(count);
        differences += Difference(d, random() % (count + 1));
    }
    // Just beside the largest double's midpoint with infinity, 1.797693134862315807937e308.
    for (int i = 0; i < 2000 && differences.size() < 2000; ++i) {
        Decimal d{"17976931348623158", 292};
        const std::size_t more = random() % 300;
        for (std::size_t k = 0; k < more; ++k)
            d.Digits += static_cast<char>('0' + random() % 10);
        d.Exponent -= static_cast<std::int64_t>(more);
        differences += Difference(d, random() % (d.Digits.size() + 1));
    }
    EXPECT_EQ(differences, "") << "seed " << Seed;
}

} // namespace
} // namespace merniks
