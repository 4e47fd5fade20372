#include "platform/MenuBarKeys.h"

#include "checks/MenuKeySequences.h"

#include "resources/ControlIds.h"
#include "resources/ProgramResources.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace merniks {
namespace {

using test::PairsAndTriples;
using test::SequenceName;

// Where the keyboard is, as a user sees it: on a control of the form, or on an item of the bar.
struct Desk {
    std::string Focus = "field";
    std::string Noted; // where the bar's keyboard mode started
    int Highlighted = -1;
};

// Carries out a step as every backend does; a click lands on the check box.
void CarryOut(Desk& desk, MenuKey key, MenuStep step) {
    switch (step.Action) {
    case MenuAction::Enter:
        desk.Noted = desk.Focus;
        desk.Focus = "bar";
        desk.Highlighted = step.Item;
        break;
    case MenuAction::Move:
    case MenuAction::Swallow:
        desk.Highlighted = step.Item;
        break;
    case MenuAction::Leave:
    case MenuAction::Choose:
        desk.Focus = desk.Noted;
        desk.Highlighted = -1;
        break;
    case MenuAction::Dismiss:
        desk.Focus = "check";
        desk.Highlighted = -1;
        break;
    case MenuAction::PassOn:
        if (key == MenuKey::Click)
            desk.Focus = "check";
        break;
    }
}

// The rule, said once more by hand: F10 and a lone Alt toggle the mode, Escape and a click end
// it, the arrow moves along the two items, a letter of no item changes nothing.
struct Expected {
    bool Active = false;
    int Item = -1;
    std::string Focus = "field";
};

void Advance(Expected& e, MenuKey key, std::string& noted) {
    const bool was = e.Active;
    switch (key) {
    case MenuKey::LoneAlt:
    case MenuKey::F10:
        e.Active = !was;
        break;
    case MenuKey::Escape:
        e.Active = false;
        break;
    case MenuKey::Click:
        e.Active = false;
        e.Focus = "check";
        break;
    case MenuKey::Right:
        if (was)
            e.Item = (e.Item + 1) % 2;
        break;
    default:
        break;
    }
    if (e.Active && !was) {
        noted = e.Focus;
        e.Item = 0;
    }
    if (!e.Active) {
        e.Item = -1;
        if (was && key != MenuKey::Click)
            e.Focus = noted;
    }
}

TEST(MenuBarKeys, EveryPairAndTripleEndsWithTheFocusOnAControlAndVisible) {
    const MenuTemplate& menu = *ProgramResources().FindMenu(MainMenu);
    ASSERT_EQ(menu.Items.size(), 2U);
    for (const std::vector<MenuKey>& keys : PairsAndTriples()) {
        SCOPED_TRACE(SequenceName(keys));
        MenuBarKeys bar(menu);
        Desk desk;
        Expected expected;
        std::string noted;
        for (MenuKey key : keys) {
            CarryOut(desk, key, bar.Press(key, U'x'));
            Advance(expected, key, noted);
            // Wherever the keyboard is, the user sees it: a highlighted item, or a control.
            ASSERT_EQ(bar.Active(), desk.Focus == "bar");
            ASSERT_EQ(bar.HighlightedItem(), desk.Highlighted);
            ASSERT_EQ(bar.Active(), expected.Active);
            ASSERT_EQ(desk.Highlighted, expected.Item);
            if (!bar.Active()) {
                ASSERT_EQ(desk.Focus, expected.Focus);
            }
        }
        // Escape always gives the keyboard back to a control of the form.
        CarryOut(desk, MenuKey::Escape, bar.Press(MenuKey::Escape));
        Advance(expected, MenuKey::Escape, noted);
        EXPECT_FALSE(bar.Active());
        EXPECT_EQ(desk.Focus, expected.Focus);
        EXPECT_NE(desk.Focus, "bar");
        // And the mode comes back on F10, as on the first press.
        EXPECT_EQ(bar.Press(MenuKey::F10), (MenuStep{MenuAction::Enter, 0}));
    }
}

TEST(MenuBarKeys, StepsOfTheReportedTraps) {
    const MenuTemplate& menu = *ProgramResources().FindMenu(MainMenu);
    struct Row {
        const char* Name;
        std::vector<MenuKey> Keys;
        MenuStep Last;
    };
    const Row rows[] = {
        {"AltThenF10Leaves", {MenuKey::LoneAlt, MenuKey::F10}, {MenuAction::Leave, -1}},
        {"F10ThenAltLeaves", {MenuKey::F10, MenuKey::LoneAlt}, {MenuAction::Leave, -1}},
        {"AltRightF10Leaves",
         {MenuKey::LoneAlt, MenuKey::Right, MenuKey::F10},
         {MenuAction::Leave, -1}},
        {"RightWrapsBackToTheFirst",
         {MenuKey::F10, MenuKey::Right, MenuKey::Right},
         {MenuAction::Move, 0}},
        {"LeftWrapsToTheLast", {MenuKey::F10, MenuKey::Left}, {MenuAction::Move, 1}},
        {"EnterChoosesTheHighlighted",
         {MenuKey::LoneAlt, MenuKey::Right, MenuKey::Enter},
         {MenuAction::Choose, 1}},
        {"EscapeOutsideIsTheFormsOwn", {MenuKey::Escape}, {MenuAction::PassOn, -1}},
        {"EnterOutsideIsTheFormsOwn", {MenuKey::Enter}, {MenuAction::PassOn, -1}},
        {"AnArrowOutsideIsTheFormsOwn", {MenuKey::Right}, {MenuAction::PassOn, -1}},
        {"OtherKeysStayInTheBar", {MenuKey::F10, MenuKey::Other}, {MenuAction::Swallow, 0}},
    };
    for (const Row& row : rows) {
        MenuBarKeys bar(menu);
        MenuStep last;
        for (MenuKey key : row.Keys)
            last = bar.Press(key);
        EXPECT_EQ(last, row.Last) << row.Name;
    }
}

TEST(MenuBarKeys, AnItemsLetterChoosesItInEitherCaseAndOnlyFromTheBar) {
    const MenuTemplate& menu = *ProgramResources().FindMenu(MainMenu);
    struct Row {
        char32_t Letter;
        MenuStep Step;
    };
    const Row rows[] = {{U'о', {MenuAction::Choose, 0}},  {U'О', {MenuAction::Choose, 0}},
                        {U'в', {MenuAction::Choose, 1}},  {U'В', {MenuAction::Choose, 1}},
                        {U'j', {MenuAction::Swallow, 0}}, {U'1', {MenuAction::Swallow, 0}}};
    for (const Row& row : rows) {
        MenuBarKeys bar(menu);
        EXPECT_EQ(bar.Press(MenuKey::Letter, row.Letter), MenuStep{}) << "typed text outside";
        bar.Press(MenuKey::F10);
        EXPECT_EQ(bar.Press(MenuKey::Letter, row.Letter), row.Step)
            << static_cast<unsigned>(row.Letter);
    }
}

TEST(MenuBarKeys, AMenuWithoutItemsNeverTakesTheKeyboard) {
    const MenuTemplate empty{1, {}};
    MenuBarKeys bar(empty);
    EXPECT_EQ(bar.Press(MenuKey::F10), MenuStep{});
    EXPECT_EQ(bar.Press(MenuKey::LoneAlt), MenuStep{});
    EXPECT_FALSE(bar.Active());
}

TEST(MnemonicOf, TheLetterAfterTheAmpersandLowerCased) {
    EXPECT_EQ(MnemonicOf({1, "&О программе"}), U'о');
    EXPECT_EQ(MnemonicOf({1, "E&xit"}), U'x');
    EXPECT_EQ(MnemonicOf({1, "A&&B &Ёж"}), U'ё');
    EXPECT_EQ(MnemonicOf({1, "None"}), U'\0');
    EXPECT_EQ(MnemonicOf({1, "Trailing&"}), U'\0');
}

} // namespace
} // namespace merniks
