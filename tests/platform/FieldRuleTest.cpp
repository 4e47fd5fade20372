#include "platform/FieldRule.h"
#include "platform/ResourceTypes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

namespace merniks {
namespace {

using Source = FieldSource;

// Every code unit is ten units wide; the room is given, and so are the cluster boundaries of
// the text under test (code points otherwise).
class FixedMetrics final : public FieldMetrics {
public:
    explicit FixedMetrics(double room, std::vector<std::size_t> clusters = {})
        : Client(room - FieldRoom(0)), Clusters(std::move(clusters)) {}

    double TextWidth(std::u16string_view text) const override {
        Longest = std::max(Longest, text.size());
        return 10.0 * static_cast<double>(text.size());
    }
    double ClientWidth() const override { return Client; }
    std::vector<std::size_t> Boundaries(std::u16string_view text) const override {
        if (Clusters.empty())
            return FieldMetrics::Boundaries(text);
        std::vector<std::size_t> boundaries;
        for (const std::size_t b : Clusters)
            if (b < text.size())
                boundaries.push_back(b);
        boundaries.push_back(text.size());
        return boundaries;
    }

    mutable std::size_t Longest = 0; // the longest text measured

private:
    double Client;
    std::vector<std::size_t> Clusters;
};

constexpr std::array AllSources{Source::Typed,         Source::Pasted,  Source::Dropped,
                                Source::Composed,      Source::Preedit, Source::History,
                                Source::Accessibility, Source::Program};

std::string Name(Source source) {
    constexpr std::array<const char*, 8> names{"Typed",   "Pasted",  "Dropped",       "Composed",
                                               "Preedit", "History", "Accessibility", "Program"};
    return names[static_cast<std::size_t>(source)];
}

FieldResult Insert(const FieldFlags& flags, const std::u16string& text, std::size_t at,
                   Source source, const std::u16string& inserted, const FieldMetrics& metrics) {
    return DecideFieldChange(flags, {text, at, at}, {source, at, at, inserted}, metrics);
}

TEST(FieldRule, ReadOnlyRefusesEverySourceButTheProgram) {
    const FixedMetrics metrics(1000);
    for (const Source source : AllSources) {
        SCOPED_TRACE(Name(source));
        const FieldFlags flags{.DigitsOnly = true, .FitToWidth = true, .ReadOnly = true};
        const FieldResult insert = Insert(flags, u"20", 0, source, u"5", metrics);
        const FieldResult remove =
            DecideFieldChange(flags, {u"20", 0, 2}, {source, 0, 2, u""}, metrics);
        if (source == Source::Program) {
            EXPECT_FALSE(insert.Refused);
            EXPECT_EQ(insert.Text, u"520");
            EXPECT_EQ(remove.Text, u"");
        } else {
            EXPECT_TRUE(insert.Refused);
            EXPECT_EQ(insert.Text, u"20");
            EXPECT_TRUE(remove.Refused);
            EXPECT_EQ(remove.Text, u"20");
        }
    }
}

// Text that is not all ASCII digits is refused where a user types, composes or dictates it; a
// paste or a drop still goes in, and so does a text the field held before or the program's.
TEST(FieldRule, DigitsOnlyRefusesNonDigitsFromTypingCompositionAndAccessibility) {
    const FixedMetrics metrics(1000);
    const FieldFlags flags{.DigitsOnly = true};
    const std::u16string nonDigits[]{u"a",      u"-",  u".",      u"\u00e9",     u"\u00b2",
                                     u"\u0660", u"5a", u"\u202e", u"\U0001F600", u"\uFEFF"};
    for (const Source source : AllSources) {
        SCOPED_TRACE(Name(source));
        const bool refuses = source == Source::Typed || source == Source::Composed ||
                             source == Source::Preedit || source == Source::Accessibility;
        for (const std::u16string& text : nonDigits) {
            const FieldResult result = Insert(flags, u"1", 1, source, text, metrics);
            EXPECT_EQ(result.Refused, refuses) << std::string(text.begin(), text.end());
            EXPECT_EQ(result.Text, refuses ? u"1" : u"1" + text);
        }
        const FieldResult digit = Insert(flags, u"1", 1, source, u"5", metrics);
        EXPECT_FALSE(digit.Refused);
        EXPECT_EQ(digit.Text, u"15");
        EXPECT_EQ(digit.Caret, 2u);
    }
}

struct FitCase {
    const char* name;
    double room;
    std::u16string text;
    std::size_t at;
    std::u16string inserted;
    std::vector<std::size_t> clusters; // of inserted; code points when empty
    std::u16string expected;
    bool cut;
};

// A field without auto-scroll keeps the longest start of an insertion that fits with the text
// around it, and never cuts inside a character or a cluster.
TEST(FieldRule, OnlyWhatFitsGoesInCutBetweenClusters) {
    const std::u16string family = u"\U0001F468\u200D\U0001F469\u200D\U0001F467"; // 8 units
    const std::u16string conjunct = u"\u0915\u094D\u0937";                       // 3 units
    const FitCase cases[]{
        {"exactly the room", 40, u"", 0, u"1234", {}, u"1234", false},
        {"one past the room", 40, u"", 0, u"12345", {}, u"1234", true},
        {"into the middle", 40, u"12", 1, u"777777", {}, u"1772", true},
        {"nothing fits", 40, u"1234", 4, u"5", {}, u"1234", false},
        {"a pair is not split", 40, u"", 0, u"123\U0001F600", {}, u"123", true},
        {"a whole pair fits", 40, u"", 0, u"12\U0001F600", {}, u"12\U0001F600", false},
        {"a family is not split", 60, u"", 0, u"1" + family, {0, 1}, u"1", true},
        {"a whole family fits", 90, u"", 0, u"1" + family, {0, 1}, u"1" + family, false},
        {"a conjunct is not split", 40, u"", 0, u"12" + conjunct, {0, 1, 2}, u"12", true},
        {"a whole conjunct fits", 50, u"", 0, u"12" + conjunct, {0, 1, 2}, u"12" + conjunct, false},
        {"a line break ends a paste", 1000, u"", 0, u"12\r\n34", {}, u"12", true},
        {"a lone LF ends it too", 1000, u"9", 1, u"12\n34", {}, u"912", true},
        {"a byte-order mark is kept", 1000, u"", 0, u"\uFEFF12", {}, u"\uFEFF12", false},
    };
    for (const FitCase& c : cases) {
        SCOPED_TRACE(c.name);
        const FixedMetrics metrics(c.room, c.clusters);
        const FieldResult result =
            Insert({.FitToWidth = true}, c.text, c.at, Source::Pasted, c.inserted, metrics);
        EXPECT_EQ(result.Text, c.expected);
        EXPECT_EQ(result.Cut, c.cut);
        EXPECT_EQ(result.Caret, c.at + (c.expected.size() - c.text.size()));
        EXPECT_EQ(result.Refused, c.expected == c.text);
    }
}

// A line break ends the insertion before the digits are looked at, from every source but the
// program's.
TEST(FieldRule, ALineBreakEndsTheInsertionBeforeTheDigitsRule) {
    const FixedMetrics metrics(1000);
    const FieldResult typed =
        Insert({.DigitsOnly = true}, u"", 0, Source::Accessibility, u"12\nab", metrics);
    EXPECT_FALSE(typed.Refused);
    EXPECT_EQ(typed.Text, u"12");
    EXPECT_EQ(Insert({}, u"", 0, Source::Program, u"12\r\n34", metrics).Text, u"12\r\n34");
}

// What replaces a selection is held to the width with what is around it; what it removed stays
// removed even when nothing of the insertion fits, and a deletion is always taken.
TEST(FieldRule, AReplacementIsHeldToTheWidthAndADeletionIsTaken) {
    const FixedMetrics metrics(40);
    const FieldFlags flags{.FitToWidth = true};
    const FieldResult replaced =
        DecideFieldChange(flags, {u"1234", 1, 3}, {Source::Pasted, 1, 3, u"56789"}, metrics);
    EXPECT_EQ(replaced.Text, u"1564");
    EXPECT_EQ(replaced.Caret, 3u);
    const FieldResult tooWide =
        DecideFieldChange(flags, {u"123456", 0, 1}, {Source::Typed, 0, 1, u"9"}, metrics);
    EXPECT_FALSE(tooWide.Refused);
    EXPECT_EQ(tooWide.Text, u"23456") << "the program's long text is left as it was";
    const FieldResult removed =
        DecideFieldChange(flags, {u"123456", 5, 6}, {Source::Typed, 5, 6, u""}, metrics);
    EXPECT_EQ(removed.Text, u"12345");
}

// Undo and redo give back a text the field held, however it was set; the program's text is
// taken whole, past every rule.
TEST(FieldRule, HistoryAndProgramTextAreTakenAsTheyAre) {
    const FixedMetrics metrics(20);
    const FieldFlags flags{.DigitsOnly = true, .FitToWidth = true};
    const std::u16string held = u"abc\uFEFF" + std::u16string(500, u'5');
    for (const Source source : {Source::History, Source::Program}) {
        SCOPED_TRACE(Name(source));
        const FieldResult result =
            DecideFieldChange(flags, {u"12", 0, 0}, {source, 0, 2, held}, metrics);
        EXPECT_FALSE(result.Refused);
        EXPECT_FALSE(result.Cut);
        EXPECT_EQ(result.Text, held);
        EXPECT_EQ(result.Caret, held.size());
    }
    const FieldResult program = DecideFieldChange({.ReadOnly = true}, {u"12", 0, 0},
                                                  {Source::Program, 0, 2, u"20"}, metrics);
    EXPECT_EQ(program.Text, u"20");
}

// A megabyte is cut to what could ever fit before anything is measured.
TEST(FieldRule, AHugePasteIsMeasuredOnlyInShortTexts) {
    const FixedMetrics metrics(130);
    const FieldResult result = Insert({.FitToWidth = true}, u"", 0, Source::Pasted,
                                      std::u16string(1 << 20, u'7'), metrics);
    EXPECT_EQ(result.Text, std::u16string(13, u'7'));
    EXPECT_LE(metrics.Longest, MostThatCouldFit(130));
}

// The amount field and a rate field, each with room for four code units.
TEST(FieldRule, ATouchKeypadsCommaIsTheAmountsDecimalPoint) {
    const FixedMetrics metrics(40);
    const FieldFlags amount{.DigitsOnly = false, .FitToWidth = true, .ReadOnly = false};
    const FieldFlags rate{.DigitsOnly = true, .FitToWidth = true, .ReadOnly = false};
    struct Row {
        const char* Name;
        FieldFlags Flags;
        Source From;
        bool Keypad;
        std::u16string Before, Inserted;
        bool Refused;
        std::u16string After;
    };
    const Row rows[] = {
        {"KeypadCommaInTheAmount", amount, Source::Typed, true, u"12", u",", false, u"12."},
        {"KeypadPointInTheAmount", amount, Source::Typed, true, u"12", u".", false, u"12."},
        {"KeypadDigitInTheAmount", amount, Source::Typed, true, u"12.", u"5", false, u"12.5"},
        {"KeyboardCommaStays", amount, Source::Typed, false, u"1", u",", false, u"1,"},
        {"PastedCommaStays", amount, Source::Pasted, true, u"1", u",5", false, u"1,5"},
        {"ComposedCommaStays", amount, Source::Composed, true, u"1", u",", false, u"1,"},
        {"KeypadCommaInARateIsRefused", rate, Source::Typed, true, u"2", u",", true, u"2"},
        {"KeypadCommaPastTheWidth", amount, Source::Typed, true, u"1234", u",", true, u"1234"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Name);
        const std::size_t end = row.Before.size();
        FieldChange change{row.From, end, end, row.Inserted};
        change.FromTouchKeypad = row.Keypad;
        const FieldResult result =
            DecideFieldChange(row.Flags, {row.Before, end, end}, change, metrics);
        EXPECT_EQ(result.Refused, row.Refused);
        EXPECT_EQ(result.Text, row.After);
    }
}

// The dialog font's digits are 6 pixels wide: the amount field's 86-pixel client area takes 14
// of them, one pixel less takes 13. The client width is given here, not worked back from the room.
TEST(FieldRule, TheTextLinesOnePixelInsideTheClientAreaOnEachSide) {
    class DigitMetrics final : public FieldMetrics {
    public:
        explicit DigitMetrics(double client) : Client(client) {}
        double TextWidth(std::u16string_view text) const override {
            return 6.0 * static_cast<double>(text.size());
        }
        double ClientWidth() const override { return Client; }

    private:
        double Client;
    };
    const struct {
        double client;
        std::size_t kept;
    } rows[]{{86, 14}, {85, 13}, {26, 4}, {25, 3}, {2, 0}};
    const std::u16string digits(30, u'7');
    for (const auto& row : rows) {
        SCOPED_TRACE("client width " + std::to_string(row.client));
        const DigitMetrics metrics(row.client);
        const FieldResult result =
            Insert({.FitToWidth = true}, u"", 0, Source::Pasted, digits, metrics);
        EXPECT_EQ(result.Text.size(), row.kept);
    }
}

TEST(FieldRule, EdgeWidthsComeFromTheTemplateStyle) {
    const struct {
        std::uint32_t style;
        int edge;
    } rows[]{{NoStyle, 0},
             {Border, 1},
             {ClientEdge, 2},
             {Border | ClientEdge, 2},
             {StaticEdge, 1},
             {Border | StaticEdge, 2},
             {ClientEdge | StaticEdge, 3},
             {TabStop | DigitsOnly, 0}};
    for (const auto& row : rows)
        EXPECT_EQ(FieldEdgeWidth(row.style), row.edge) << "style " << row.style;
}

TEST(FieldRule, MostThatCouldFitLeavesTwoUnitsForEachUnitOfRoom) {
    EXPECT_EQ(MostThatCouldFit(-5), 2u);
    EXPECT_EQ(MostThatCouldFit(0), 2u);
    EXPECT_EQ(MostThatCouldFit(10.75), 22u);
    EXPECT_EQ(MostThatCouldFit(83), 168u);
}

TEST(FieldRule, DefaultBoundariesAreCodePoints) {
    const FixedMetrics metrics(0);
    EXPECT_EQ(metrics.Boundaries(u"a\U0001F600b\u0301"), (std::vector<std::size_t>{0, 1, 3, 4, 5}));
    EXPECT_EQ(metrics.Boundaries(u""), (std::vector<std::size_t>{0}));
}

} // namespace
} // namespace merniks
