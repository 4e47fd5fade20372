/*
 * Runs the program once and drives it through a robot that puts the focus on one control after
 * another, by click, Tab or typing. For each control it records the selection and the check marks,
 * switches to another program and back, and compares. The cases share one running form, so what an
 * earlier one typed or checked is still there for the later ones.
 */
#include "resources/ControlIds.h"
#include "support/ProgramRunner.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

namespace merniks {

inline void PrintTo(const Selection& selection, std::ostream* out) {
    *out << "[" << selection.Start << ", " << selection.End << ")";
}

namespace {

using testing::RunProgram;

// The order of the ids is fixed, so two results can be compared as whole vectors.
std::vector<bool> Checks(Robot& robot) {
    std::vector<bool> checks;
    for (int id : {IdDirectRadio, IdReverseRadio, IdMixedRadio, IdVatCheck, IdSalesTaxCheck})
        checks.push_back(robot.IsChecked(id));
    return checks;
}

// Another program takes the activation and gives it back: the control that had the focus has
// it again, a field with its caret and selection, and the way back focuses nothing else.
TEST(Shell, SwitchingAwayAndBackLeavesTheFocusAsItWas) {
    struct Case {
        const char* name;
        int id;
        bool field;
        void (*reach)(Robot&);
    };
    const Case cases[] = {
        {"the amount field, typed into", IdAmountEdit, true,
         [](Robot& robot) { robot.TypeText(IdAmountEdit, "12"); }},
        {"a rate field, tabbed to: its text selected", IdVatRateEdit, true,
         [](Robot& robot) {
             // The second click undoes the first, so the box ends as it was but holds the focus
             // from which Tab moves on.
             robot.Click(IdSalesTaxCheck);
             robot.Click(IdSalesTaxCheck);
             robot.PressKey(Key::Tab);
         }},
        {"a rate field, its caret at the start", IdSalesTaxRateEdit, true,
         [](Robot& robot) {
             robot.Click(IdSalesTaxRateEdit);
             robot.PressKey(Key::Home);
         }},
        {"a check box, tabbed to", IdVatCheck, false,
         [](Robot& robot) {
             robot.Click(IdAmountEdit);
             robot.PressKey(Key::Tab);
         }},
        {"a radio button, clicked", IdMixedRadio, false,
         [](Robot& robot) { robot.Click(IdMixedRadio); }},
    };
    RunProgram([&](Robot& robot) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            c.reach(robot);
            // A failure here leaves the whole lambda, so the remaining cases and the typing below
            // are skipped.
            ASSERT_EQ(robot.FocusedId(), c.id);
            const Selection selected = c.field ? robot.SelectionOf(c.id) : Selection{};
            const std::vector<bool> checked = Checks(robot);
            // A one-element list also fails on a detour through another control or a repeated
            // focus.
            EXPECT_EQ(robot.SwitchAwayAndBack(), std::vector<int>{c.id})
                << "the focus goes straight back, once";
            EXPECT_EQ(robot.FocusedId(), c.id);
            if (c.field) {
                EXPECT_EQ(robot.SelectionOf(c.id), selected);
            }
            EXPECT_EQ(Checks(robot), checked) << "nothing is checked on the way";
        }
        robot.Click(IdAmountEdit);
        // The field still holds "12" from the first case; with the caret after it, "3" makes
        // "123", while a caret moved to the start would give "312" and a selected text just "3".
        robot.PressKey(Key::End);
        robot.SwitchAwayAndBack();
        robot.TypeKeys("3");
        EXPECT_EQ(robot.Text(IdAmountEdit), "123") << "typing goes on where it was";
    });
}

} // namespace
} // namespace merniks
