// Results a user can take away: Ctrl+C copies the columns computed last where no text is
// selected, a field's selection where there is one; a result wider than its box is never shown
// as if it were whole.
#include "FormRobot.h"
#include "support/ProgramRunner.h"

#include <gtest/gtest.h>

#include <string>

namespace merniks {
namespace {

using testing::Calculate;
using testing::FindForm;
using testing::FormControls;
using testing::RunProgram;

constexpr Chord Ctrl{.Ctrl = true};

// One line for each value: column, label and number, parted by tabs. Each line, the last too, ends
// with a line break, so two columns can be joined as they are.
const std::string Direct100 = "Обычный\tСумма\t100.00\nОбычный\tНДС\t20.00\nОбычный\tНП\t6.00\n"
                              "Обычный\tИТОГО\t126.00\n";
// Here 100 is the total and the sum is worked back: 100 / 1.26 is 79.37, the VAT on it 15.87 and
// the sales tax 4.76, which add up to 100.00 again.
const std::string Reverse100 = "Обратный\tИтого\t100.00\nОбратный\tНДС\t15.87\n"
                               "Обратный\tНП\t4.76\nОбратный\tСУММА\t79.37\n";

TEST(ResultsCopy, CtrlCCopiesTheColumnsComputedLastWhereNoTextIsSelected) {
    RunProgram([](Robot& robot) {
        const FormControls form = FindForm(robot);
        Calculate(robot, "100");
        EXPECT_TRUE(robot.ShowsAllItsText(form.DirectColumn[3])) << "a value that fits shows whole";
        EXPECT_EQ(robot.ToolTip(form.DirectColumn[3]), "");
        robot.Click(form.Amount);
        // End drops any selection and leaves only the caret, so the field has nothing of its own
        // to copy and the columns are taken.
        robot.PressKey(Key::End);
        robot.PressChord(Ctrl, "c");
        EXPECT_EQ(robot.ClipboardText(), Direct100 + Reverse100);

        // Only the reverse column is computed now, so the direct one from the earlier calculation
        // must not be copied.
        robot.Click(form.Reverse);
        robot.Click(form.Calculate);
        robot.PressChord(Ctrl, "c"); // the focus on «Посчитать»
        EXPECT_EQ(robot.ClipboardText(), Reverse100);

        robot.Click(form.Reverse);
        robot.PressKey(Key::Tab); // into the amount field, its text selected
        // If Tab landed elsewhere, the next copy would test another case.
        ASSERT_EQ(robot.FocusedId(), form.Amount);
        robot.PressChord(Ctrl, "c");
        EXPECT_EQ(robot.ClipboardText(), "100") << "a selection keeps the field's own copy";
    });
}

TEST(ResultsCopy, AboutCopiesItsText) {
    RunProgram([](Robot& robot) {
        robot.PressAltLetter("о");
        ASSERT_TRUE(robot.WaitForModalBox());
        robot.PressChord(Ctrl, "c");
        // Looks for one sentence only, since the box's text may hold more around it.
        EXPECT_NE(robot.ClipboardText().find("Программа для расчета сумм с учетом НДС и НП"),
                  std::string::npos)
            << robot.ClipboardText();
        robot.AnswerModalBox("OK");
    });
}

struct WideRow {
    const char* name;
    const char* amount;
    const char* total; // ИТОГО, wider than its box
};

class WideResult : public ::testing::TestWithParam<WideRow> {};

TEST_P(WideResult, ShowsThatItIsCutAndGivesTheWholeTextEverywhereElse) {
    RunProgram([](Robot& robot) {
        const FormControls form = FindForm(robot);
        // With the direct variant alone, the total sought in the clipboard can only come from this
        // column.
        robot.Click(form.Direct);
        Calculate(robot, GetParam().amount);
        // The control keeps the full text and only its drawing is cut: 99999999999 * 1.26 is
        // 125999999998.74, to the last digit.
        EXPECT_EQ(robot.Text(form.DirectColumn[3]), GetParam().total);
        EXPECT_FALSE(robot.ShowsAllItsText(form.DirectColumn[3])) << "the box shows it cut, with …";
        // The tooltip appears only for a cut value; for one that fits, the test above expects it
        // empty.
        EXPECT_EQ(robot.ToolTip(form.DirectColumn[3]), GetParam().total);
        robot.PressChord(Ctrl, "c");
        EXPECT_NE(robot.ClipboardText().find(std::string("ИТОГО\t") + GetParam().total + "\n"),
                  std::string::npos)
            << robot.ClipboardText();
    });
}

INSTANTIATE_TEST_SUITE_P(Amounts, WideResult,
                         ::testing::Values(WideRow{"ElevenNines", "99999999999", "125999999998.74"},
                                           WideRow{"TenToThe20", "1e20",
                                                   "126000000000000000000.00"}),
                         testing::RowName<WideRow>);

} // namespace
} // namespace merniks
