#include "platform/DialogManager.h"

#include <gtest/gtest.h>

#include <vector>

namespace merniks {
namespace {

using Kind = DialogAction::Kind;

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

DialogAction Focus(int index, bool check = false) {
    return {Kind::MoveFocus, index, check, 0};
}

TEST(DialogManager, TabVisitsTabStopsInTemplateOrderAndWraps) {
    const DialogManager manager(Sample);
    std::vector<int> visited;
    int focus = -1;
    for (int i = 0; i < 8; ++i) {
        const DialogAction action = manager.HandleKey(DialogKey::Tab, focus);
        ASSERT_EQ(action.What, Kind::MoveFocus);
        EXPECT_FALSE(action.CheckRadio) << "Tab never checks a radio button";
        focus = action.Control;
        visited.push_back(focus);
    }
    EXPECT_EQ(visited, (std::vector<int>{0, 2, 3, 4, 5, 7, 9, 0}));
}

TEST(DialogManager, BackTabGoesTheOtherWay) {
    const DialogManager manager(Sample);
    EXPECT_EQ(manager.HandleKey(DialogKey::BackTab, 0), Focus(9));
    EXPECT_EQ(manager.HandleKey(DialogKey::BackTab, 2), Focus(0));
    EXPECT_EQ(manager.HandleKey(DialogKey::BackTab, -1), Focus(9));
}

TEST(DialogManager, GroupsRunFromOneGroupStartToTheNext) {
    const DialogManager manager(Sample);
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
    const DialogAction ok{Kind::Command, -1, false, OkCommand};
    EXPECT_EQ(manager.HandleKey(DialogKey::Enter, 5), ok) << "in the edit";
    EXPECT_EQ(manager.HandleKey(DialogKey::Enter, 3), ok) << "on a radio button";
    EXPECT_EQ(manager.HandleKey(DialogKey::Enter, 7), ok) << "on a check box";
    EXPECT_EQ(manager.HandleKey(DialogKey::Enter, -1), ok) << "with no focus";
    EXPECT_EQ(manager.HandleKey(DialogKey::Enter, 9),
              (DialogAction{Kind::PressButton, 9, false, 0}));
    for (int focus : {-1, 0, 5, 9})
        EXPECT_EQ(manager.HandleKey(DialogKey::Escape, focus),
                  (DialogAction{Kind::Command, -1, false, CancelCommand}));
}

TEST(DialogManager, TemplatesWithoutTabStopsOrControls) {
    const std::vector<ControlTemplate> statics{
        Control(NoControlId, ControlKind::StaticText, NoStyle)};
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
