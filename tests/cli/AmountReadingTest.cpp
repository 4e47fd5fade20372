// The command line reads each line of its input to the value ReadNumber gives the whole line,
// however the line is cut into pieces and however long it is.

#include "checks/SameDouble.h"
#include "cli/AmountLines.h"
#include "cli/AmountScanner.h"
#include "core/NumberText.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <string>
#include <vector>

namespace merniks {
namespace {

double Scanned(std::string_view text, std::size_t pieceSize) {
    AmountScanner scanner;
    for (std::size_t at = 0; at < text.size(); at += pieceSize)
        scanner.Feed(text.substr(at, pieceSize));
    return scanner.Finish();
}

void ExpectSameAsReadNumber(const std::string& text) {
    const double whole = ReadNumber(text);
    for (const std::size_t piece : {std::size_t{1}, std::size_t{7}, text.size() + 1}) {
        const double got = Scanned(text, piece);
        EXPECT_TRUE(test::SameDouble(got, whole))
            << "text of " << text.size() << " bytes starting \"" << text.substr(0, 40)
            << "\", pieces of " << piece << ": " << std::hexfloat << got << " != " << whole;
    }
}

TEST(AmountScanner, ReadsAsReadNumberForRandomTexts) {
    // Texts made mostly of what a number is made of, so that most are numbers of some shape.
    const std::string alphabet = "0000123456789..eE+-x ,";
    std::mt19937_64 random(20261219);
    for (int i = 0; i < 20000; ++i) {
        std::string text(random() % 40, ' ');
        for (char& c : text)
            c = alphabet[random() % alphabet.size()];
        ExpectSameAsReadNumber(text);
    }
}

TEST(AmountScanner, ReadsLongNumbersAsReadNumber) {
    const std::vector<std::string> texts = {
        // Integer digits past the double range, and just inside it.
        std::string(400, '9'),
        "1" + std::string(308, '0'),
        // Past the kept digits: a nonzero digit far out still rounds a midpoint up.
        "9007199254740993" + std::string(2000, '0') + "1e-2000",
        "9007199254740993" + std::string(2000, '0') + "e-2000",
        // Leading zeros in a long fraction, then an exponent that brings the digits back.
        "0." + std::string(5000, '0') + "125e5003",
        "0." + std::string(5000, '0') + "125",
        std::string(3000, '0') + "42.5e1",
        // Exponents beyond any cap.
        "1e" + std::string(40, '9'),
        "1e-" + std::string(40, '9'),
        "1e+" + std::string(25, '0') + "2",
    };
    for (const std::string& text : texts)
        ExpectSameAsReadNumber(text);
}

TEST(AmountScanner, StartsAfreshAfterEachLine) {
    AmountScanner scanner;
    scanner.Feed("1.5e3");
    EXPECT_EQ(scanner.Finish(), 1500.0);
    scanner.Feed("7");
    EXPECT_EQ(scanner.Finish(), 7.0);
    EXPECT_EQ(scanner.Finish(), 0.0);
}

std::vector<double> LinesOf(const std::string& input) {
    std::FILE* in = fmemopen(const_cast<char*>(input.data()), input.size(), "rb");
    std::vector<double> values;
    EXPECT_TRUE(ReadAmountLines(in, [&](double v) { values.push_back(v); }));
    std::fclose(in);
    return values;
}

TEST(AmountLines, TakesEveryLineWithAnyBytes) {
    const char bytes[] = "100\r\n\n12abc\n1\0"
                         "5\n\xff\xfe"
                         "7\n7\xff\n";
    // The last line has no line feed.
    const std::string input = std::string(bytes, sizeof bytes - 1) + "0.25";
    EXPECT_EQ(LinesOf(input), (std::vector<double>{100, 0, 12, 1, 0, 7, 0.25}));
}

TEST(AmountLines, ReadsLinesLongerThanItsBlock) {
    // Lines that cross the reading block's edge, one of them megabytes long.
    const std::string longFraction = "3." + std::string(3'000'000, '3') + "\n";
    const std::string longInteger = "0." + std::string(70'000, '1');
    const std::string input = longInteger + "\n" + longFraction + "5\n";
    const std::vector<double> values = LinesOf(input);
    ASSERT_EQ(values.size(), 3u);
    EXPECT_EQ(values[0], ReadNumber(longInteger));
    EXPECT_EQ(values[1], ReadNumber(longFraction));
    EXPECT_EQ(values[2], 5.0);
}

TEST(AmountLines, EmptyInputHasNoLines) {
    EXPECT_TRUE(LinesOf("").empty());
}

} // namespace
} // namespace merniks
