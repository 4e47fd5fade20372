// The command line reads each line of its input to the value ReadNumber gives the whole line,
// however the line is cut into pieces and however long it is.

#include "checks/SameDouble.h"
#include "cli/AmountLines.h"
#include "core/NumberScanner.h"
#include "core/NumberText.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <ostream>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace merniks {
namespace {

double Scanned(std::string_view text, std::size_t pieceSize) {
    NumberScanner scanner;
    for (std::size_t at = 0; at < text.size(); at += pieceSize)
        scanner.Feed(text.substr(at, pieceSize));
    return scanner.Value();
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

// What a report calls read in part: anything after the number, or no number at all.
TEST(NumberScanner, ReadsWholeOnlyWhenTheTextIsAllNumber) {
    const std::pair<std::string_view, bool> cases[] = {
        {"4.5", true},  {"20", true},     {"007", true},  {"1.", true},   {"1e5", true},
        {"2E-3", true}, {"1e+0", true},   {"", false},    {" 20", false}, {"-5", false},
        {"abc", false}, {"5.5.5", false}, {"1,5", false}, {".5", false},  {"1e", false},
        {"1e+", false}, {"12abc", false}, {"5%", false},
    };
    for (const auto& [text, whole] : cases) {
        for (const std::size_t piece : {std::size_t{1}, text.size() + 1}) {
            NumberScanner scanner;
            for (std::size_t at = 0; at < text.size(); at += piece)
                scanner.Feed(text.substr(at, piece));
            EXPECT_EQ(scanner.ReadWhole(), whole) << '"' << text << "\" in pieces of " << piece;
        }
    }
}

struct ReadLine {
    double Value;
    bool Whole;
    std::string Head;
    bool operator==(const ReadLine&) const = default;
};

std::ostream& operator<<(std::ostream& out, const ReadLine& line) {
    return out << line.Value << (line.Whole ? " whole \"" : " in part \"") << line.Head << '"';
}

class AmountLines : public ::testing::TestWithParam<LineReading> {
protected:
    std::vector<ReadLine> LinesOf(const std::string& input) {
        std::FILE* in = fmemopen(const_cast<char*>(input.data()), input.size(), "rb");
        std::vector<ReadLine> lines;
        EXPECT_EQ(
            ReadAmountLines(in, GetParam(),
                            [&](const AmountLine& line) {
                                lines.push_back({line.Value, line.Whole, std::string(line.Head)});
                                return true;
                            }),
            0);
        std::fclose(in);
        return lines;
    }
    std::vector<double> ValuesOf(const std::string& input) {
        std::vector<double> values;
        for (const ReadLine& line : LinesOf(input))
            values.push_back(line.Value);
        return values;
    }
};

TEST_P(AmountLines, TakesEveryLineWithAnyBytes) {
    const char bytes[] = "100\r\n\n12abc\n1\0"
                         "5\n\xff\xfe"
                         "7\n7\xff\n";
    // The last line has no line feed.
    const std::string input = std::string(bytes, sizeof bytes - 1) + "0.25";
    EXPECT_EQ(LinesOf(input), (std::vector<ReadLine>{{100, true, "100"},
                                                     {0, false, ""},
                                                     {12, false, "12abc"},
                                                     {1, false,
                                                      std::string("1\0"
                                                                  "5",
                                                                  3)},
                                                     {0, false,
                                                      "\xff\xfe"
                                                      "7"},
                                                     {7, false, "7\xff"},
                                                     {0.25, true, "0.25"}}));
}

// A mark at the start of a stream is no part of its first line, and anywhere else it is.
TEST_P(AmountLines, SkipsAByteOrderMarkAtTheStart) {
    EXPECT_EQ(LinesOf("\xEF\xBB\xBF"
                      "100\n\xEF\xBB\xBF"
                      "5\n"),
              (std::vector<ReadLine>{{100, true, "100"},
                                     {0, false,
                                      "\xEF\xBB\xBF"
                                      "5"}}));
    EXPECT_EQ(LinesOf("\xEF\xBB\xBF"), std::vector<ReadLine>{});
    EXPECT_EQ(LinesOf("\xEF\xBB"), (std::vector<ReadLine>{{0, false, "\xEF\xBB"}}));
}

TEST_P(AmountLines, ReadsLinesLongerThanItsBlock) {
    // Lines that cross the reading block's edge, one of them megabytes long, and a CR LF end
    // that falls on the edge.
    const std::string longFraction = "3." + std::string(3'000'000, '3');
    const std::string longInteger = "0." + std::string(70'000, '1');
    const std::string crossing = std::string((1 << 16) - 1, '0') + "\r\n";
    const std::string input = longInteger + "\n" + longFraction + "x\n" + crossing + "5\n";
    const std::vector<ReadLine> lines = LinesOf(input);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0].Value, ReadNumber(longInteger));
    EXPECT_TRUE(lines[0].Whole);
    EXPECT_EQ(lines[1].Value, ReadNumber(longFraction));
    EXPECT_FALSE(lines[1].Whole);
    EXPECT_EQ(lines[1].Head, longFraction.substr(0, lines[1].Head.size()));
    EXPECT_EQ(lines[2], (ReadLine{0, true, lines[2].Head}));
    EXPECT_EQ(lines[3], (ReadLine{5, true, "5"}));
}

TEST_P(AmountLines, EmptyInputHasNoLines) {
    EXPECT_TRUE(LinesOf("").empty());
}

INSTANTIATE_TEST_SUITE_P(Reading, AmountLines,
                         ::testing::Values(LineReading::Blocks, LineReading::EachLine),
                         [](const auto& info) {
                             return info.param == LineReading::Blocks ? "Blocks" : "EachLine";
                         });

} // namespace
} // namespace merniks
