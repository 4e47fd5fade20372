/*
 * Runs the undo against a small model of an edit field. Every edit is decided by the field rule,
 * reported to the undo together with the text before it, and only then taken over by the field. A
 * step asks the undo for a text and puts it back without reporting it as an edit. The tests
 * compare the field's text after chosen runs of edits and steps.
 */
#include "platform/FieldRuleUndo.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace merniks {
namespace {

using Source = FieldSource;

// One unit of width per code unit against a client of 1000 keeps the short texts here far from any
// width limit.
class WideMetrics final : public FieldMetrics {
public:
    double TextWidth(std::u16string_view text) const override {
        return static_cast<double>(text.size());
    }
    double ClientWidth() const override { return 1000; }
};

// A field as a backend keeps it: every change through the rule, reported to the undo.
struct Field {
    std::u16string Text;
    std::size_t Caret = 0;
    FieldUndo Undo;

    // Replaces the range from..to. A refusal fails the test but returns from this function only,
    // with text, caret and undo untouched, and the caller runs on.
    void Change(Source source, std::size_t from, std::size_t to, std::u16string inserted) {
        const FieldResult result = DecideFieldChange(
            {}, {Text, Caret, Caret}, {source, from, to, std::move(inserted)}, WideMetrics());
        ASSERT_FALSE(result.Refused);
        // The undo needs the text from before the change, so this call must come ahead of the
        // assignment to Text.
        Undo.Changed(source, Text, from, to, result);
        Text = result.Text;
        Caret = result.Caret;
    }
    void Type(std::u16string_view keys) {
        // Each key is a change of its own at the caret the last one left, so joining a run into
        // one step is up to the undo.
        for (const char16_t key : keys)
            Change(Source::Typed, Caret, Caret, std::u16string(1, key));
    }
    // Needs a caret above 0, since the unsigned Caret - 1 would wrap around.
    void Backspace() { Change(Source::Typed, Caret - 1, Caret, u""); }
    // The first key replaces the whole text and the rest follow at the caret: over "12", the 3
    // gives "3" and the other keys complete "34567890". Keys must not be empty, or substr(1)
    // throws.
    void SelectAllAndType(std::u16string_view keys) {
        Change(Source::Typed, 0, Text.size(), std::u16string(keys.substr(0, 1)));
        Type(keys.substr(1));
    }
    // False means the undo had nothing to give, and the field is left as it was.
    bool Step(bool redo) {
        const auto given = redo ? Undo.Redo(Text, Caret) : Undo.Undo(Text, Caret);
        if (!given)
            return false;
        Text = given->Text;
        Caret = given->SelectionEnd;
        return true;
    }
};

// One level, as the classic edit: an undo gives back the text before the last step, a second
// undo takes the first back, and nothing older is ever reached.
TEST(FieldUndo, KeepsOneStepAndASecondUndoTakesTheFirstBack) {
    struct Case {
        const char* name;
        void (*act)(Field&);
        std::u16string undone, now;
    };
    const Case cases[]{
        {"a run of typing is one step", [](Field& f) { f.Type(u"12345"); }, u"", u"12345"},
        {"typing over a selection is one step with what follows",
         [](Field& f) {
             f.Type(u"12");
             f.SelectAllAndType(u"34567890");
         },
         u"12", u"34567890"},
        {"a paste is a step of its own",
         [](Field& f) {
             f.Type(u"12");
             f.Change(Source::Pasted, 2, 2, u"99");
         },
         u"12", u"1299"},
        {"typing after a paste is a new step",
         [](Field& f) {
             f.Change(Source::Pasted, 0, 0, u"99");
             f.Type(u"12");
         },
         u"99", u"9912"},
        {"a run of backspaces is one step",
         [](Field& f) {
             f.Type(u"1234");
             f.Backspace();
             f.Backspace();
         },
         u"1234", u"12"},
        {"typing somewhere else is a new step",
         [](Field& f) {
             f.Type(u"12");
             // The undo is not told of this move; it can notice only because the next change
             // starts at 0 and not at 2.
             f.Caret = 0;
             f.Type(u"3");
         },
         u"12", u"312"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Field field;
        c.act(field);
        ASSERT_EQ(field.Text, c.now);
        ASSERT_TRUE(field.Step(false));
        EXPECT_EQ(field.Text, c.undone) << "after one undo";
        ASSERT_TRUE(field.Step(false));
        EXPECT_EQ(field.Text, c.now) << "after two";
        // A third undo shows that the two texts keep changing places and that the step is not used
        // up.
        ASSERT_TRUE(field.Step(false));
        EXPECT_EQ(field.Text, c.undone) << "after three";
    }
}

// A redo takes back only an undo; the program's text leaves nothing to undo, and an undone
// text is a change like any other for the next step.
TEST(FieldUndo, RedoTakesBackOnlyAnUndoAndTheProgramsTextEndsTheHistory) {
    Field field;
    EXPECT_FALSE(field.Step(false)) << "nothing to undo at first";
    field.Type(u"12");
    EXPECT_FALSE(field.Step(true)) << "a redo with nothing undone";
    ASSERT_TRUE(field.Step(false));
    ASSERT_TRUE(field.Step(true));
    EXPECT_EQ(field.Text, u"12");
    EXPECT_EQ(field.Caret, 2u);
    EXPECT_FALSE(field.Step(true)) << "the redo was the undo's one";

    field.Change(Source::Program, 0, field.Text.size(), u"20");
    EXPECT_FALSE(field.Step(false)) << "after the program's text";
    EXPECT_EQ(field.Text, u"20");

    field.Type(u"5");
    ASSERT_TRUE(field.Step(false));
    EXPECT_EQ(field.Text, u"20");
    field.Type(u"7");
    ASSERT_TRUE(field.Step(false));
    EXPECT_EQ(field.Text, u"20") << "typing after an undo is a step from the undone text";
}

} // namespace
} // namespace merniks
