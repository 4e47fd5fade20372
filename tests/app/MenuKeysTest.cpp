// The menu bar by keyboard on the running program, with the backend's own input: every pair and
// triple of a lone Alt, F10, Escape, a letter, an arrow and a click is carried out as the
// layer's machine decides. Where the machine says the bar has the keyboard, the bar leaves it
// again on Escape; either way the keyboard then is on the control that had it, and typing goes
// there. An Escape the bar does not take is the form's, which ends the program: it is left out.

#include "checks/MenuKeySequences.h"
#include "platform/MenuBarKeys.h"
#include "resources/ControlIds.h"
#include "resources/ProgramResources.h"
#include "support/ProgramRunner.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace merniks {
namespace {

using testing::RunProgram;

using test::MenuKeyName;
using test::PairsAndTriples;
using test::SequenceName;

void Send(Robot& robot, MenuKey key) {
    switch (key) {
    case MenuKey::LoneAlt:
        robot.PressKey(Key::Alt);
        break;
    case MenuKey::F10:
        robot.PressKey(Key::F10);
        break;
    case MenuKey::Escape:
        robot.PressKey(Key::Escape);
        break;
    case MenuKey::Letter:
        robot.TypeKeys("x");
        break;
    case MenuKey::Right:
        robot.PressKey(Key::Right);
        break;
    default:
        robot.Click(IdVatCheck);
        break;
    }
}

TEST(MenuKeys, EveryPairAndTripleGivesTheKeyboardBackToTheControlThatHadIt) {
    const MenuTemplate& menu = *ProgramResources().FindMenu(MainMenu);
    const std::vector<std::vector<MenuKey>> sequences = PairsAndTriples();
    RunProgram([&](Robot& robot) {
        for (const std::vector<MenuKey>& sequence : sequences) {
            SCOPED_TRACE(SequenceName(sequence));
            robot.TypeText(IdAmountEdit, "");
            ASSERT_EQ(robot.FocusedId(), IdAmountEdit);
            MenuBarKeys layer(menu);
            int expected = IdAmountEdit;
            int noted = IdAmountEdit;
            for (MenuKey key : sequence) {
                if (!layer.Active() && key == MenuKey::Escape)
                    continue; // the form's cancel
                const MenuStep step = layer.Press(key, U'x');
                Send(robot, key);
                if (step.Action == MenuAction::Enter) {
                    noted = expected;
                } else if (step.Action == MenuAction::Leave) {
                    expected = noted;
                } else if (step.Action == MenuAction::Dismiss) {
                    expected = IdVatCheck;
                } else if (step.Action == MenuAction::PassOn) {
                    expected = robot.FocusedId(); // the form's own key or click
                    ASSERT_NE(expected, NoControlId);
                }
                if (!layer.Active()) {
                    ASSERT_EQ(robot.FocusedId(), expected) << "after " << MenuKeyName(key);
                }
            }
            if (layer.Active()) {
                robot.PressKey(Key::Escape);
                ASSERT_TRUE(robot.IsRunning()) << "Escape in the bar leaves the bar only";
                ASSERT_EQ(robot.FocusedId(), noted) << "Escape gives the focus back";
            }
            ASSERT_FALSE(robot.ModalBoxOpen().has_value());
        }
        // As reported: after a lone Alt and F10 the digits typed went nowhere.
        robot.WriteAccessibly(IdAmountEdit, "1");
        robot.TypeText(IdAmountEdit, "");
        robot.PressKey(Key::Alt);
        robot.PressKey(Key::F10);
        robot.TypeKeys("8888");
        EXPECT_EQ(robot.Text(IdAmountEdit), "18888");
    });
}

} // namespace
} // namespace merniks
