/*
 * Drives the running form through its rate editor, where one button opens the VAT and sales tax
 * fields and the next press either applies and locks what they hold or refuses it with a message
 * box. The tests pass RunProgram a lambda that finds the controls, edits the rates and checks the
 * fields. Most then calculate a column too, because the field texts alone do not tell which rates
 * are in force. They count on the program starting with the rates 20 and 5, so a test that leaves
 * other rates behind must not share its run.
 */
#include "FormRobot.h"
#include "support/ProgramRunner.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace merniks {
namespace {

using testing::Calculate;
using testing::ClearField;
using testing::Column;
using testing::FindForm;
using testing::FormControls;
using testing::Read;
using testing::Retype;
using testing::RowName;
using testing::RunProgram;

// What 100 gives at the starting rates. The sales tax is taken on the amount with VAT: 20% of 100
// is 20.00, 5% of 120 is 6.00, and the total is 126.00.
const Column Direct100{"100.00", "20.00", "6.00", "126.00"};

// Compares texts, not numbers, so "07" and "7" differ here. Both fields must share one lock state;
// a failure is recorded and the test goes on.
void ExpectRateFields(Robot& robot, const FormControls& form, const char* vat, const char* salesTax,
                      bool locked) {
    EXPECT_EQ(robot.Text(form.VatRate), vat);
    EXPECT_EQ(robot.Text(form.SalesTaxRate), salesTax);
    EXPECT_EQ(robot.IsReadOnly(form.VatRate), locked);
    EXPECT_EQ(robot.IsReadOnly(form.SalesTaxRate), locked);
}

// Serves both for opening the fields and for applying them, as the button is the same. Where a
// refusal is expected the tests click directly instead, since the focus is checked here right
// after the click, with no wait for a box.
void PressChangeRates(Robot& robot, const FormControls& form) {
    robot.Click(form.ChangeRates);
    EXPECT_EQ(robot.FocusedId(), form.ChangeRates) << "the command keeps the focus";
}

TEST(RateEditor, FirstPressOpensTheFieldsAndCalculateKeepsTheRatesInForce) {
    RunProgram([](Robot& robot) {
        const FormControls form = FindForm(robot);
        PressChangeRates(robot, form);
        EXPECT_FALSE(robot.ModalBoxOpen().has_value());
        ExpectRateFields(robot, form, "20", "5", false);
        Calculate(robot, "100");
        EXPECT_EQ(Read(robot, form.DirectColumn), Direct100);

        // If Calculate read the fields, 50 and 10 would give 50.00, 15.00 and 165.00. The column
        // has to stay at 126.00 until the button is pressed again.
        Retype(robot, form.VatRate, "50");
        Retype(robot, form.SalesTaxRate, "10");
        robot.Click(form.Calculate);
        EXPECT_EQ(Read(robot, form.DirectColumn), Direct100) << "text not yet applied is not read";
        ExpectRateFields(robot, form, "50", "10", false);
    });
}

struct AcceptedRow {
    const char* name;
    const char* vat;
    const char* salesTax;
    // False makes the test click the sales tax check box, which leaves the tax out of the sum: its
    // result is then 0.00 whatever rate was applied.
    bool salesTaxOn;
    const char* amount;
    Column direct;
    // GoogleTest finds this by argument type and prints the row's name in a failure, instead of
    // the bytes of the struct.
    friend void PrintTo(const AcceptedRow& row, std::ostream* out) { *out << row.name; }
};

class AcceptedPair : public ::testing::TestWithParam<AcceptedRow> {};

// The first press opens the fields and the second applies them. The texts must survive as typed,
// so an empty field stays empty though it counts as 0, and "07" keeps its zero though it counts as
// 7.
TEST_P(AcceptedPair, AppliesLocksAndKeepsTheTypedText) {
    const AcceptedRow& row = GetParam();
    RunProgram([&](Robot& robot) {
        const FormControls form = FindForm(robot);
        PressChangeRates(robot, form);
        Retype(robot, form.VatRate, row.vat);
        Retype(robot, form.SalesTaxRate, row.salesTax);
        PressChangeRates(robot, form);
        EXPECT_FALSE(robot.ModalBoxOpen().has_value());
        ExpectRateFields(robot, form, row.vat, row.salesTax, true);
        // The box starts ticked, so one click turns the tax off.
        if (!row.salesTaxOn)
            robot.Click(form.SalesTaxCheck);
        Calculate(robot, row.amount);
        EXPECT_EQ(Read(robot, form.DirectColumn), row.direct);
    });
}

INSTANTIATE_TEST_SUITE_P(
    RateEditor, AcceptedPair,
    ::testing::Values(
        AcceptedRow{
            "Vat18_SalesTax4", "18", "4", true, "100", {"100.00", "18.00", "4.72", "122.72"}},
        AcceptedRow{"BothEmpty", "", "", true, "100", {"100.00", "0.00", "0.00", "100.00"}},
        // An infinite amount times an applied rate of 0 has no value to write.
        AcceptedRow{"BothZero_InfiniteAmount",
                    "0",
                    "0",
                    true,
                    "1e999",
                    {"inf", "переполнение", "переполнение", "переполнение"}},
        AcceptedRow{
            "Vat99_SalesTaxEmpty", "99", "", true, "100", {"100.00", "99.00", "0.00", "199.00"}},
        AcceptedRow{"VatLeadingZero", "07", "5", true, "100", {"100.00", "7.00", "5.35", "112.35"}},
        // 35 * 0.01 lies one unit above 0.35; 35 / 100 would show 0.10 and 0.40.
        AcceptedRow{"Vat35_Amount0_30", "35", "5", false, "0.30", {"0.30", "0.11", "0.00", "0.41"}},
        AcceptedRow{
            "Vat70_Amount0_05", "70", "5", false, "0.05", {"0.05", "0.04", "0.00", "0.09"}}),
    RowName<AcceptedRow>);

struct RefusedRow {
    const char* name;
    const char* vat;
    const char* salesTax;
    bool paste;
    const char* shown; // what the VAT field holds once entered
    friend void PrintTo(const RefusedRow& row, std::ostream* out) { *out << row.name; }
};

class RefusedPair : public ::testing::TestWithParam<RefusedRow> {};

// Goes through one refusal from end to end: the box and its wording, the restored texts, the rates
// used by a calculation, and a last press that applies the restored pair.
TEST_P(RefusedPair, OfHundredOrMoreShowsABoxAndTheRatesInForceComeBack) {
    const RefusedRow& row = GetParam();
    RunProgram([&](Robot& robot) {
        const FormControls form = FindForm(robot);
        PressChangeRates(robot, form);
        ClearField(robot, form.VatRate);
        // The two ways of entry differ: typing "6.0" leaves "60", while pasting "1e2" leaves it
        // unchanged. The field is cleared first so that nothing of the old rate mixes in.
        if (row.paste)
            robot.Paste(form.VatRate, row.vat);
        else
            robot.TypeText(form.VatRate, row.vat);
        EXPECT_EQ(robot.Text(form.VatRate), row.shown);
        Retype(robot, form.SalesTaxRate, row.salesTax);
        robot.Click(form.ChangeRates);

        const std::optional<ModalBox> box = robot.WaitForModalBox();
        // The box is dereferenced below, so a missing one has to end the lambda here.
        ASSERT_TRUE(box.has_value());
        EXPECT_EQ(box->Caption, "Error");
        EXPECT_EQ(box->Text,
                  "Сумма процентных ставок не может превышать 100%\nДаже в нашей стране... :)");
        EXPECT_EQ(box->Buttons, std::vector<std::string>{"OK"});
        EXPECT_FALSE(box->HasIcon);
        robot.AnswerModalBox("OK");

        EXPECT_FALSE(robot.ModalBoxOpen().has_value());
        EXPECT_EQ(robot.FocusedId(), form.ChangeRates) << "the focus is back on the button";
        // A refusal leaves the fields open, with the old rates in them, so the user can try again
        // at once.
        ExpectRateFields(robot, form, "20", "5", false);
        Calculate(robot, "100");
        EXPECT_EQ(Read(robot, form.DirectColumn), Direct100);

        // The fields are still open, so this press applies 20 and 5 and locks them; it does not
        // open them.
        PressChangeRates(robot, form);
        EXPECT_FALSE(robot.ModalBoxOpen().has_value());
        ExpectRateFields(robot, form, "20", "5", true);
    });
}

// The limit itself is refused: 60 + 40 is exactly 100, while 99 with an empty field passes above.
// Had the typed point been kept, 6.0 + 40 would make 46 and no box would appear.
INSTANTIATE_TEST_SUITE_P(
    RateEditor, RefusedPair,
    ::testing::Values(RefusedRow{"Vat60_SalesTax40", "60", "40", false, "60"},
                      RefusedRow{"Vat100_SalesTax0", "100", "0", false, "100"},
                      // Typing takes only the digits; a paste goes in whole and reads as 100.
                      RefusedRow{"TypedPointDropped", "6.0", "40", false, "60"},
                      RefusedRow{"PastedExponent", "1e2", "0", true, "1e2"}),
    RowName<RefusedRow>);

// A pasted rate that is not whole is in force as pasted, and a refusal puts back that rate.
TEST(RateEditor, ARefusalPutsBackAPastedRateAsItIsInForce) {
    RunProgram([](Robot& robot) {
        const FormControls form = FindForm(robot);
        PressChangeRates(robot, form);
        ClearField(robot, form.SalesTaxRate);
        robot.Paste(form.SalesTaxRate, "7.5");
        PressChangeRates(robot, form);
        ExpectRateFields(robot, form, "20", "7.5", true);

        // The fields were locked by the last press, so this one opens them again for the pair to
        // be refused.
        PressChangeRates(robot, form);
        Retype(robot, form.VatRate, "60");
        Retype(robot, form.SalesTaxRate, "40");
        robot.Click(form.ChangeRates);
        ASSERT_TRUE(robot.WaitForModalBox().has_value());
        robot.AnswerModalBox("OK");
        ExpectRateFields(robot, form, "20", "7.5", false);
        Calculate(robot, "100");
        // 7.5% of 120 is 9.00. A result of 6.00 would mean that the refusal had brought back the
        // starting rate of 5 instead of the pasted one.
        EXPECT_EQ(Read(robot, form.DirectColumn), (Column{"100.00", "20.00", "9.00", "129.00"}));
    });
}

// The refusal box closes by keyboard as by its button, whichever of its keys is pressed.
struct BoxKeyRow {
    const char* name;
    Key key;
    friend void PrintTo(const BoxKeyRow& row, std::ostream* out) { *out << row.name; }
};

class RefusalBoxKey : public ::testing::TestWithParam<BoxKeyRow> {};

TEST_P(RefusalBoxKey, ClosesTheBoxAndTheRatesInForceComeBack) {
    RunProgram([&](Robot& robot) {
        const FormControls form = FindForm(robot);
        PressChangeRates(robot, form);
        Retype(robot, form.VatRate, "60");
        Retype(robot, form.SalesTaxRate, "40");
        robot.Click(form.ChangeRates);
        ASSERT_TRUE(robot.WaitForModalBox().has_value());
        // The key is sent while the box is open and no button is clicked, so the key alone has to
        // close it.
        robot.PressKey(GetParam().key);
        EXPECT_FALSE(robot.ModalBoxOpen().has_value()) << "the box is still open";
        ExpectRateFields(robot, form, "20", "5", false);
        EXPECT_EQ(robot.FocusedId(), form.ChangeRates) << "the focus is back on the button";
    });
}

INSTANTIATE_TEST_SUITE_P(RateEditor, RefusalBoxKey,
                         ::testing::Values(BoxKeyRow{"Enter", Key::Enter},
                                           BoxKeyRow{"Escape", Key::Escape},
                                           BoxKeyRow{"Space", Key::Space}),
                         RowName<BoxKeyRow>);

} // namespace
} // namespace merniks
