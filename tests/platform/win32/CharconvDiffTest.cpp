// The number text against to_chars and from_chars on the Windows build, whose C runtime writes
// and reads the numbers here: random doubles of every kind and random field texts, as the
// fuzz target does on Linux (libFuzzer does not reach this build).

#include "fuzz/CharconvDiff.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>

namespace merniks {
namespace {

using charconv_diff::FixedTextDifference;
using charconv_diff::ReadDifference;

constexpr std::uint64_t Seed = 20261219;

TEST(CharconvDiff, EveryKindOfDoubleIsWrittenAsToCharsWritesIt) {
    std::mt19937_64 random(Seed);
    std::string differences;
    for (int i = 0; i < 200'000 && differences.size() < 2000; ++i) {
        const double bits = std::bit_cast<double>(random());
        // Exact halves at both precisions (k / 8), cents, and values up to the largest double.
        const double half = static_cast<double>(random() % 1'000'000) / 8.0;
        const double cents = static_cast<double>(random() % 100'000'000) / 100.0;
        const double large = std::ldexp(1.0 + static_cast<double>(random() % 1024) / 1024.0,
                                        static_cast<int>(random() % 1024));
        for (const double value : {bits, half, -half, cents, large})
            differences += FixedTextDifference(value);
    }
    for (const double value : {0.0, -0.0, HUGE_VAL, -HUGE_VAL, 0.125, 0.375, 2.5, 1e300})
        differences += FixedTextDifference(value);
    EXPECT_EQ(differences, "") << "seed " << Seed;
}

TEST(CharconvDiff, EveryFieldTextIsReadAsFromCharsReadsIt) {
    std::mt19937_64 random(Seed);
    const std::string alphabet = "0123456789000000000.e+-x,";
    std::string differences;
    for (int i = 0; i < 100'000 && differences.size() < 2000; ++i) {
        std::string text(1, static_cast<char>('0' + random() % 10));
        // Mostly short texts; now and then one longer than the 800 digits that are kept.
        const std::size_t length = random() % 50 == 0 ? 700 + random() % 300 : random() % 30;
        for (std::size_t j = 0; j < length; ++j)
            text += alphabet[random() % alphabet.size()];
        differences += ReadDifference(text);
    }
    for (const char* text : {"1e309", "2e-324", "3e-324", "2.4703282292062328e-324",
                             "1.7976931348623158e308", "1.7976931348623159e308", "0.1", "12abc"})
        differences += ReadDifference(text);
    EXPECT_EQ(differences, "") << "seed " << Seed;
}

} // namespace
} // namespace merniks
