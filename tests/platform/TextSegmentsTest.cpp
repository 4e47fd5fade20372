/*
 * Checks how text is cut into characters, words, sentences and lines, and how the unit around an
 * offset is found. UnitBoundaries takes the text and its allowed cluster boundaries and gives
 * ascending offsets that include 0 and the text's end. UnitAt, UnitBefore and UnitAfter then work
 * on such a list alone, without the text.
 */
#include "platform/TextSegments.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace merniks {
namespace {

// Treats every code unit as a cluster of its own. The end offset counts too, so "ab" gives 0, 1, 2
// and an empty text gives 0.
std::vector<std::size_t> CodeUnits(std::u16string_view text) {
    std::vector<std::size_t> all;
    for (std::size_t i = 0; i <= text.size(); ++i)
        all.push_back(i);
    return all;
}

TEST(TextSegments, BoundariesOfEachUnit) {
    struct Row {
        const char* Name;
        std::u16string Text;
        TextUnit Unit;
        std::vector<std::size_t> Expected;
    };
    // A run of spaces is one word unit, and a sentence keeps the space after it: in "Да. Нет! Ну"
    // the second starts at 4, not 3.
    const std::vector<Row> rows = {
        {"EmptyText", u"", TextUnit::Word, {0}},
        {"OneWord", u"abc", TextUnit::Word, {0, 3}},
        {"WordsAndSpaces", u"12 34  5", TextUnit::Word, {0, 2, 3, 5, 7, 8}},
        {"LeadingSpace", u" 7", TextUnit::Word, {0, 1, 2}},
        {"ADecimalPointEndsNoSentence", u"7.5", TextUnit::Sentence, {0, 3}},
        {"Sentences", u"Да. Нет! Ну", TextUnit::Sentence, {0, 4, 9, 11}},
        {"ASentenceEndAtTheEnd", u"Да. ", TextUnit::Sentence, {0, 4}},
        {"Characters", u"ab", TextUnit::Character, {0, 1, 2}},
        {"TheLine", u"a b. c", TextUnit::Line, {0, 6}},
    };
    for (const Row& row : rows)
        EXPECT_EQ(UnitBoundaries(row.Text, row.Unit, CodeUnits(row.Text)), row.Expected)
            << row.Name;
}

TEST(TextSegments, NoUnitSplitsACluster) {
    // «й» written as и and a combining breve: one cluster of two code units.
    const std::u16string text = u"и\u0306 x";
    // Offset 1, between the letter and its breve, is left out, so no unit may start or end there.
    const std::vector<std::size_t> clusters{0, 2, 3, 4};
    EXPECT_EQ(UnitBoundaries(text, TextUnit::Character, clusters),
              (std::vector<std::size_t>{0, 2, 3, 4}));
    EXPECT_EQ(UnitBoundaries(text, TextUnit::Word, clusters),
              (std::vector<std::size_t>{0, 2, 3, 4}));
}

TEST(TextSegments, TheUnitAtBeforeAndAfterEveryOffset) {
    const std::vector<std::size_t> words{0, 2, 3, 5}; // "12 34"
    struct Row {
        std::size_t Offset;
        TextSpan At, Before, After;
    };
    // An offset on a boundary belongs to the unit it starts, so 2 gives {2, 3}; the end, 5, still
    // gives the last unit. With no neighbour the span is empty at that edge, and past the end all
    // three are empty at the offset itself.
    const Row rows[] = {
        {0, {0, 2}, {0, 0}, {2, 3}}, {1, {0, 2}, {0, 0}, {2, 3}}, {2, {2, 3}, {0, 2}, {3, 5}},
        {3, {3, 5}, {2, 3}, {5, 5}}, {4, {3, 5}, {2, 3}, {5, 5}}, {5, {3, 5}, {2, 3}, {5, 5}},
        {6, {6, 6}, {6, 6}, {6, 6}},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(UnitAt(words, row.Offset), row.At) << row.Offset;
        EXPECT_EQ(UnitBefore(words, row.Offset), row.Before) << row.Offset;
        EXPECT_EQ(UnitAfter(words, row.Offset), row.After) << row.Offset;
    }
    const std::vector<std::size_t> empty{0};
    EXPECT_EQ(UnitAt(empty, 0), (TextSpan{0, 0}));
    EXPECT_EQ(UnitAfter(empty, 0), (TextSpan{0, 0}));
}

} // namespace
} // namespace merniks
