/*
 * Checks keyboard and mouse navigation in a dialog without creating a window: a DialogManager
 * built from a control table answers each key or click with an action or a focus index. The caller
 * passes the current focus in and applies the answer, with -1 for no focus. What changes in the
 * manager between calls is which radio buttons are tab stops, set by CheckedByUser and
 * CheckSetByProgram. Nearly all tests share one sample table, and their expected numbers are
 * positions in it, not control ids.
 */
#include "platform/DialogManager.h"

#include <gtest/gtest.h>

#include <vector>

namespace merniks {
namespace {

using Kind = DialogAction::Kind;

// Text, position and size are the same filler for each control; the tests vary id, kind and style.
ControlTemplate Control(int id, ControlKind kind, std::uint32_t style) {
    return {id, kind, "", 0, 0, 10, 10, style};
}

// A button, a radio group of three, an edit, a second group with a check box and a button.
const std::vector<ControlTemplate> Sample{
    Control(1, ControlKind::PushButton, TabStop),           // 0
    Control(NoControlId, ControlKind::StaticText, NoStyle), // 1
    Control(11, ControlKind::AutoRadioButton, TabStop),     // 2
    Control(12, ControlKind::AutoRadioButton, TabStop),     // 3
    Control(13, ControlKind::AutoRadioButton, TabStop),     // 4
    Control(20, ControlKind::Edit, TabStop | Border),       // 5
    Control(30, ControlKind::GroupBox, GroupStart),         // 6
    Control(31, ControlKind::AutoCheckBox, TabStop),        // 7
    Control(NoControlId, ControlKind::StaticText, NoStyle), // 8
    Control(32, ControlKind::PushButton, TabStop),          // 9
    Control(40, ControlKind::StaticText, GroupStart),       // 10
    Control(41, ControlKind::AutoRadioButton, NoStyle),     // 11
};

// Builds the expected focus move. The command field is 0, and check says whether the radio button
// reached must also be checked.
DialogAction Focus(int index, bool check = false) {
    return {Kind::MoveFocus, index, check, 0};
}

TEST(DialogManager, TabVisitsTabStopsInTemplateOrderAndWraps) {
    const DialogManager manager(Sample);
    std::vector<int> visited;
    // With no focus, the first Tab lands on the first stop. Seven presses visit the seven stops
    // and the eighth wraps to 0.
    int focus = -1;
    for (int i = 0; i < 8; ++i) {
        const DialogAction action = manager.HandleKey(DialogKey::Tab, focus);
        ASSERT_EQ(action.What, Kind::MoveFocus);
        EXPECT_FALSE(action.CheckRadio) << "Tab never checks a radio button";
        // The manager is const here, so the loop carries the focus from one key to the next.
        focus = action.Control;
        visited.push_back(focus);
    }
    EXPECT_EQ(visited, (std::vector<int>{0, 2, 3, 4, 5, 7, 9, 0}));
}

TEST(DialogManager, BackTabGoesTheOtherWay) {
    const DialogManager manager(Sample);
    // Going back from 0 wraps to 9 rather than 11, because neither 10 nor 11 has the tab-stop
    // style. From 2 the static text at 1 is passed over.
    EXPECT_EQ(manager.HandleKey(DialogKey::BackTab, 0), Focus(9));
    EXPECT_EQ(manager.HandleKey(DialogKey::BackTab, 2), Focus(0));
    EXPECT_EQ(manager.HandleKey(DialogKey::BackTab, -1), Focus(9));
}

TEST(DialogManager, GroupsRunFromOneGroupStartToTheNext) {
    const DialogManager manager(Sample);
    // Control 0 has no GroupStart, so the first group simply begins with the table; the last one
    // ends with it. Groups include statics and group boxes, which the arrows later skip.
    EXPECT_EQ(manager.GroupOf(3), (std::vector<int>{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(manager.GroupOf(8), (std::vector<int>{6, 7, 8, 9}));
    EXPECT_EQ(manager.GroupOf(11), (std::vector<int>{10, 11}));
}

TEST(DialogManager, ArrowsMoveWithinTheGroupAndCheckAutoRadioButtons) {
    const DialogManager manager(Sample);
    struct Row {
        const char* name;
        DialogKey key;
        int from;
        DialogAction expected;
    };
    // The check flag depends on where the arrow lands: 0 to 2 reaches an auto radio button and
    // checks it, while 4 to 5 reaches an edit and does not. Down from 9 wraps to 6, a group box,
    // and so moves on to 7, whose check box is left as it is. An empty expected value is the
    // default action, meaning no move.
    const Row rows[] = {
        {"right from the button lands on the first radio", DialogKey::Right, 0, Focus(2, true)},
        {"down to the next radio", DialogKey::Down, 2, Focus(3, true)},
        {"up to the previous radio", DialogKey::Up, 3, Focus(2, true)},
        {"right from the last radio goes on to the edit", DialogKey::Right, 4, Focus(5)},
        {"left from the first radio wraps to the button", DialogKey::Left, 2, Focus(0)},
        {"in the second group the static is skipped", DialogKey::Down, 7, Focus(9)},
        {"and it wraps past the group box", DialogKey::Down, 9, Focus(7)},
        {"an edit keeps its arrows", DialogKey::Left, 5, {}},
        {"no focus, no move", DialogKey::Down, -1, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(manager.HandleKey(row.key, row.from), row.expected);
    }
}

TEST(DialogManager, EnterIsCommandOneUnlessAButtonHasTheFocusAndEscapeIsCommandTwo) {
    const DialogManager manager(Sample);
    // A command names no control, hence -1. Pressing a button is the reverse: it carries the
    // button's index, 9 rather than its id 32, and command 0.
    const DialogAction ok{Kind::Command, -1, false, OkCommand};
    EXPECT_EQ(manager.HandleKey(DialogKey::Enter, 5), ok) << "in the edit";
    EXPECT_EQ(manager.HandleKey(DialogKey::Enter, 3), ok) << "on a radio button";
    EXPECT_EQ(manager.HandleKey(DialogKey::Enter, 7), ok) << "on a check box";
    EXPECT_EQ(manager.HandleKey(DialogKey::Enter, -1), ok) << "with no focus";
    EXPECT_EQ(manager.HandleKey(DialogKey::Enter, 9),
              (DialogAction{Kind::PressButton, 9, false, 0}));
    // Escape gives the cancel command even from the push buttons at 0 and 9, where Enter would
    // differ.
    for (int focus : {-1, 0, 5, 9})
        EXPECT_EQ(manager.HandleKey(DialogKey::Escape, focus),
                  (DialogAction{Kind::Command, -1, false, CancelCommand}));
}

// Asks about each index of Sample, so the manager passed in must have been built from that table.
std::vector<int> TabStops(const DialogManager& manager) {
    std::vector<int> stops;
    for (int i = 0; i < static_cast<int>(Sample.size()); ++i)
        if (manager.IsTabStop(i))
            stops.push_back(i);
    return stops;
}

// The radio buttons of the first group are 2, 3 and 4; 11 is an auto radio button without the
// tab-stop style, alone in its group.
TEST(DialogManager, ARadioButtonIsATabStopWhileCheckedOnceItsCheckHasBeenSet) {
    // The steps run on one manager and each expected list builds on the steps before it, so their
    // order matters.
    struct Step {
        const char* name;
        bool byUser;
        int index;
        bool checked;
        std::vector<int> stops;
    };
    // A program's check of 4 leaves 2 and 3 as stops, but the user's check of 3 removes 2 and 4.
    // From then on the stop follows the check: checking 2 moves it there, and unchecking 2 leaves
    // the group with none. Control 11 is in another group, so checking it changes nothing in the
    // first.
    const std::vector<Step> steps{
        {"the program checks the last: the others keep the template's stop",
         false,
         4,
         true,
         {0, 2, 3, 4, 5, 7, 9}},
        {"the user checks the middle one: the group's one stop", true, 3, true, {0, 3, 5, 7, 9}},
        {"the program checks the first: it takes the stop from the middle one",
         false,
         2,
         true,
         {0, 2, 5, 7, 9}},
        {"the program unchecks it: the group has no stop", false, 2, false, {0, 5, 7, 9}},
        {"a check box's check moves no stop", false, 7, false, {0, 5, 7, 9}},
        {"checked, a radio button without the style becomes a stop",
         false,
         11,
         true,
         {0, 5, 7, 9, 11}},
        {"out of range changes nothing", true, 99, true, {0, 5, 7, 9, 11}},
    };
    DialogManager manager(Sample);
    EXPECT_EQ(TabStops(manager), (std::vector<int>{0, 2, 3, 4, 5, 7, 9}));
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        // CheckedByUser takes no checked value, so the field matters only for the program's steps.
        if (step.byUser)
            manager.CheckedByUser(step.index);
        else
            manager.CheckSetByProgram(step.index, step.checked);
        EXPECT_EQ(TabStops(manager), step.stops);
    }
    // Tab from 0 now passes 2 and 3, which are no longer stops. Left from 4 still reaches 3 and
    // checks it, since arrows do not depend on tab stops.
    manager.CheckedByUser(4);
    EXPECT_EQ(manager.HandleKey(DialogKey::Tab, 0), Focus(4)) << "Tab reaches the checked one";
    EXPECT_EQ(manager.HandleKey(DialogKey::BackTab, 5), Focus(4));
    EXPECT_EQ(manager.HandleKey(DialogKey::Right, 4), Focus(5)) << "arrows still walk the group";
    EXPECT_EQ(manager.HandleKey(DialogKey::Left, 4), Focus(3, true));
}

TEST(DialogManager, AClickOnWhatTakesNoFocusLeavesTheFocusWhereItWas) {
    const DialogManager manager(Sample);
    struct Row {
        const char* name;
        int clicked;
        int focused;
        int expected;
    };
    // Index 12 is one past the last control, 11, and counts as background. Control 11 takes the
    // focus without the tab-stop style, so a click does not depend on that style.
    const Row rows[] = {
        {"a static text", 1, 5, 5},
        {"a group box", 6, 7, 7},
        {"the background", -1, 3, 3},
        {"past the last control", 12, 0, 0},
        {"with no focus, none", 8, -1, -1},
        {"an edit takes it", 5, 0, 5},
        {"a radio button without the tab-stop style takes it", 11, 0, 11},
        {"a push button takes it", 9, 5, 9},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(manager.FocusAfterClick(row.clicked, row.focused), row.expected);
    }
}

TEST(DialogManager, TemplatesWithoutTabStopsOrControls) {
    const std::vector<ControlTemplate> statics{
        Control(NoControlId, ControlKind::StaticText, NoStyle)};
    // With nothing to stop at, Tab returns the default action. Enter still gives the OK command
    // even when there are no controls at all.
    const DialogManager quiet(statics);
    EXPECT_EQ(quiet.FirstTabStop(), -1);
    EXPECT_EQ(quiet.HandleKey(DialogKey::Tab, -1), DialogAction{});
    const DialogManager empty(std::span<const ControlTemplate>{});
    EXPECT_EQ(empty.HandleKey(DialogKey::Tab, -1), DialogAction{});
    EXPECT_EQ(empty.HandleKey(DialogKey::Enter, -1),
              (DialogAction{Kind::Command, -1, false, OkCommand}));
}

} // namespace
} // namespace merniks
