/*
 * Drives the form through the robot and checks the text its result fields show after an amount is
 * typed and a calculation is asked for. Each test hands a lambda to RunProgram; the lambda looks
 * the controls up with FindForm, types and clicks, then compares the columns it reads with
 * expected text. Plain tests cover the starting state, the Enter key, focus and the change of
 * variant, while parameterised ones run tables of tax switches, typed texts and huge amounts. The
 * expected figures rest on the default rates of 20 and 5, so changing those defaults means
 * recalculating the tables.
 */
#include "FormRobot.h"
#include "support/ProgramRunner.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace merniks {
namespace {

using testing::Calculate;
using testing::Column;
using testing::FindForm;
using testing::FormControls;
using testing::Placeholders;
using testing::Read;
using testing::RowName;
using testing::RunProgram;
using testing::Zeros;

// Sales tax is charged on the sum with VAT already added: 20% of 100 is 20, then 5% of 120 is 6,
// giving 126.
const Column Direct100{"100.00", "20.00", "6.00", "126.00"};
// Here 100 is the total, and the taxes come off in the opposite order: 100 / 1.05 = 95.238 leaves
// 4.76 of sales tax, then 95.238 / 1.2 = 79.365 leaves 15.87 of VAT and a sum of 79.37.
const Column Reverse100{"100.00", "15.87", "4.76", "79.37"};

TEST(Form, StartsEmptyWithBothTaxesMixedAndLockedDefaultRates) {
    RunProgram([](Robot& robot) {
        const FormControls form = FindForm(robot);
        EXPECT_EQ(robot.Text(form.Amount), "");
        EXPECT_EQ(Read(robot, form.DirectColumn), Zeros);
        EXPECT_EQ(Read(robot, form.ReverseColumn), Zeros);
        EXPECT_TRUE(robot.IsChecked(form.VatCheck));
        EXPECT_TRUE(robot.IsChecked(form.SalesTaxCheck));
        EXPECT_TRUE(robot.IsChecked(form.Mixed));
        EXPECT_FALSE(robot.IsChecked(form.Direct));
        EXPECT_FALSE(robot.IsChecked(form.Reverse));
        // The first entry spells out std::pair so that the element type of the list can be
        // deduced; the second can then be a bare brace list.
        for (const auto& [id, text] : {std::pair{form.VatRate, "20"}, {form.SalesTaxRate, "5"}}) {
            EXPECT_EQ(robot.Text(id), text);
            EXPECT_TRUE(robot.IsReadOnly(id));
            // The read-only state and the refusal of typing are checked separately, since a field
            // could report one without doing the other.
            robot.TypeText(id, "1");
            EXPECT_EQ(robot.Text(id), text) << "a locked field takes no typing";
        }
    });
}

TEST(Form, MixedCalculateOf100FillsBothColumns) {
    RunProgram([](Robot& robot) {
        const FormControls form = FindForm(robot);
        Calculate(robot, "100");
        EXPECT_EQ(Read(robot, form.DirectColumn), Direct100);
        EXPECT_EQ(Read(robot, form.ReverseColumn), Reverse100);
    });
}

TEST(Form, EnterInTheAmountFieldCalculates) {
    RunProgram([](Robot& robot) {
        const FormControls form = FindForm(robot);
        robot.TypeText(form.Amount, "100");
        robot.PressKey(Key::Enter);
        // The columns start as zeros, so these figures show that the key press itself ran the
        // calculation.
        EXPECT_EQ(Read(robot, form.DirectColumn), Direct100);
        EXPECT_EQ(Read(robot, form.ReverseColumn), Reverse100);
        EXPECT_EQ(robot.FocusedId(), form.Amount);
    });
}

// A label, a result, a group box or the banner takes no focus: a click on one leaves it in the
// field, where Enter still calculates; in About a click on its text leaves it on OK.
TEST(Form, AClickOnWhatTakesNoFocusLeavesTheFocusWhereItWas) {
    RunProgram([](Robot& robot) {
        const FormControls form = FindForm(robot);
        robot.TypeText(form.Amount, "100");
        for (int id : {IdDirectVatLabel, form.DirectColumn[1], IdReverseGroup, IdBanner}) {
            robot.Click(id);
            EXPECT_EQ(robot.FocusedId(), form.Amount) << "after a click on control " << id;
        }
        robot.PressKey(Key::Enter);
        EXPECT_EQ(Read(robot, form.DirectColumn), Direct100);

        robot.ClickMenuItem(0);
        // ASSERT_TRUE leaves the lambda on failure, so the steps below do not run against a box
        // that never opened.
        ASSERT_TRUE(robot.WaitForModalBox().has_value());
        robot.Click(IdAboutText);
        EXPECT_EQ(robot.FocusedId(), robot.FindByName(ReaderRole::PushButton, "OK"));
        robot.PressKey(Key::Enter);
        EXPECT_FALSE(robot.ModalBoxOpen().has_value()) << "Enter pressed OK";
        // Closing the box has to hand the focus back to the field that held it before the menu was
        // used.
        EXPECT_EQ(robot.FocusedId(), form.Amount);
    });
}

TEST(Form, EachVariantBlanksTheColumnItDoesNotComputeAndOnlyCalculateChangesThem) {
    struct Step {
        // A pointer to member, because control ids are known only once FindForm has run;
        // form.*step.variant turns it into the id.
        int FormControls::*variant;
        Column direct;
        Column reverse;
    };
    // The form starts in Mixed, so this order goes through all six changes from one variant to
    // another: Mixed to Direct, Direct to Mixed, Mixed to Reverse, Reverse to Direct, Direct to
    // Reverse and Reverse to Mixed. Adding or reordering steps can lose one of them.
    const std::vector<Step> steps{
        {&FormControls::Direct, Direct100, Placeholders},
        {&FormControls::Mixed, Direct100, Reverse100},
        {&FormControls::Reverse, Placeholders, Reverse100},
        {&FormControls::Direct, Direct100, Placeholders},
        {&FormControls::Reverse, Placeholders, Reverse100},
        {&FormControls::Mixed, Direct100, Reverse100},
    };
    RunProgram([&](Robot& robot) {
        const FormControls form = FindForm(robot);
        robot.TypeText(form.Amount, "100");
        // Fills both columns under the starting variant, so the first step has real figures to
        // leave untouched.
        robot.Click(form.Calculate);
        for (const Step& step : steps) {
            SCOPED_TRACE("variant " + std::to_string(form.*step.variant));
            // Taken before the variant is clicked; these copies are what the columns must still
            // show until Calculate is pressed.
            const Column direct = Read(robot, form.DirectColumn);
            const Column reverse = Read(robot, form.ReverseColumn);
            robot.Click(form.*step.variant);
            // Two clicks put the tax back on, so the expected figures still hold. The new variant
            // is already selected, so a recalculation on the last click would blank or fill a
            // column and differ from the copies.
            robot.Click(form.VatCheck);
            robot.Click(form.VatCheck);
            EXPECT_EQ(Read(robot, form.DirectColumn), direct) << "nothing changes before Calculate";
            EXPECT_EQ(Read(robot, form.ReverseColumn), reverse);
            robot.Click(form.Calculate);
            EXPECT_EQ(Read(robot, form.DirectColumn), step.direct);
            EXPECT_EQ(Read(robot, form.ReverseColumn), step.reverse);
        }
    });
}

struct SwitchRow {
    const char* name;
    bool vat;
    bool salesTax;
    const char* amount;
    Column direct;
    Column reverse;
    // GoogleTest finds this overload by argument-dependent lookup and prints the row's name
    // instead of the bytes of the struct.
    friend void PrintTo(const SwitchRow& row, std::ostream* out) { *out << row.name; }
};

class SwitchedTaxes : public ::testing::TestWithParam<SwitchRow> {};

TEST_P(SwitchedTaxes, ASwitchedOffTaxIsZeroInBothDirections) {
    const SwitchRow& row = GetParam();
    RunProgram([&](Robot& robot) {
        const FormControls form = FindForm(robot);
        // A click toggles the box, so it is clicked only when its state differs from the one the
        // row wants.
        if (robot.IsChecked(form.VatCheck) != row.vat)
            robot.Click(form.VatCheck);
        if (robot.IsChecked(form.SalesTaxCheck) != row.salesTax)
            robot.Click(form.SalesTaxCheck);
        Calculate(robot, row.amount);
        EXPECT_EQ(Read(robot, form.DirectColumn), row.direct);
        EXPECT_EQ(Read(robot, form.ReverseColumn), row.reverse);
    });
}

// The amounts are chosen so that the reverse column comes back to a sum of 100: 120 / 1.2, 105 /
// 1.05, and 126 / 1.05 / 1.2. With both taxes on, the direct column for 126 gives 25.20, then 5%
// of 151.20 = 7.56, and 158.76 in total.
INSTANTIATE_TEST_SUITE_P(Form, SwitchedTaxes,
                         ::testing::Values(SwitchRow{"VatOnly",
                                                     true,
                                                     false,
                                                     "120",
                                                     {"120.00", "24.00", "0.00", "144.00"},
                                                     {"120.00", "20.00", "0.00", "100.00"}},
                                           SwitchRow{"SalesTaxOnly",
                                                     false,
                                                     true,
                                                     "105",
                                                     {"105.00", "0.00", "5.25", "110.25"},
                                                     {"105.00", "0.00", "5.00", "100.00"}},
                                           SwitchRow{"Neither",
                                                     false,
                                                     false,
                                                     "100",
                                                     {"100.00", "0.00", "0.00", "100.00"},
                                                     {"100.00", "0.00", "0.00", "100.00"}},
                                           SwitchRow{"Both",
                                                     true,
                                                     true,
                                                     "126",
                                                     {"126.00", "25.20", "7.56", "158.76"},
                                                     {"126.00", "20.00", "6.00", "100.00"}}),
                         RowName<SwitchRow>);

struct TypedRow {
    const char* name;
    const char* typed;
    Column direct;
    friend void PrintTo(const TypedRow& row, std::ostream* out) { *out << row.name; }
};

class TypedAmounts : public ::testing::TestWithParam<TypedRow> {};

TEST_P(TypedAmounts, ReadAsTheirLeadingDecimalNumber) {
    const TypedRow& row = GetParam();
    // The amount of 100 first, so that a Calculate that wrote nothing cannot pass.
    ASSERT_NE(row.direct, Direct100);
    RunProgram([&](Robot& robot) {
        const FormControls form = FindForm(robot);
        Calculate(robot, "100");
        ASSERT_EQ(Read(robot, form.DirectColumn), Direct100);
        Calculate(robot, row.typed);
        EXPECT_EQ(Read(robot, form.DirectColumn), row.direct);
    });
}

// Reading stops at the first character that cannot continue the number, so "1,5" gives 1 and
// "0x10" gives 0, while a text that starts with a space, a point or a letter gives zeros. The
// quarter amounts pin the rounding of halves: for 4.25 the sales tax is 5% of 5.10 = 0.255, shown
// as 0.26. For 7.25 the total of 9.135 is shown as 9.13, although the rows above it add up to
// 9.14, so the total must not be built from the rounded rows.
INSTANTIATE_TEST_SUITE_P(
    Form, TypedAmounts,
    ::testing::Values(TypedRow{"TrailingLetters", "12abc", {"12.00", "2.40", "0.72", "15.12"}},
                      TypedRow{"LettersOnly", "abc", Zeros},
                      TypedRow{"Exponent", "1e3", {"1000.00", "200.00", "60.00", "1260.00"}},
                      TypedRow{"Empty", "", Zeros},
                      TypedRow{"NegativeExponent", "2.5E-1", {"0.25", "0.05", "0.02", "0.32"}},
                      TypedRow{"Negative", "-5", Zeros},
                      TypedRow{"DecimalComma", "1,5", {"1.00", "0.20", "0.06", "1.26"}},
                      TypedRow{"NoLeadingDigit", ".5", Zeros},
                      TypedRow{"LeadingZeros", "007", {"7.00", "1.40", "0.42", "8.82"}},
                      TypedRow{"Hexadecimal", "0x10", Zeros},
                      TypedRow{"Amount4_25", "4.25", {"4.25", "0.85", "0.26", "5.36"}},
                      TypedRow{"LeadingSpace", " 7", Zeros},
                      TypedRow{"Amount7_25", "7.25", {"7.25", "1.45", "0.44", "9.13"}},
                      TypedRow{"Amount6_75", "6.75", {"6.75", "1.35", "0.41", "8.51"}},
                      TypedRow{"Amount0_25", "0.25", {"0.25", "0.05", "0.02", "0.32"}}),
    RowName<TypedRow>);

// Has to stay above Overflown, which copies it: constants in one source file are initialised in
// the order they are defined.
const std::string Overflow = "переполнение";
const Column Infinite{"inf", "inf", "inf", "inf"};
const Column Overflown{Overflow, Overflow, Overflow, Overflow};

struct BeyondRow {
    const char* name;
    const char* typed;
    bool vat;
    Column direct;
    Column reverse;
    friend void PrintTo(const BeyondRow& row, std::ostream* out) { *out << row.name; }
};

class AmountsBeyond : public ::testing::TestWithParam<BeyondRow> {};

TEST_P(AmountsBeyond, WhatAFieldCanWriteShowInfOrOverflow) {
    const BeyondRow& row = GetParam();
    RunProgram([&](Robot& robot) {
        const FormControls form = FindForm(robot);
        // Set before Calculate, since a change of the check box alone does not refresh the
        // columns.
        if (robot.IsChecked(form.VatCheck) != row.vat)
            robot.Click(form.VatCheck);
        Calculate(robot, row.typed);
        EXPECT_EQ(Read(robot, form.DirectColumn), row.direct);
        EXPECT_EQ(Read(robot, form.ReverseColumn), row.reverse);
    });
}

// 1e999 is past the range of a double and shows as inf, whereas 1e300 is finite but needs 301
// digits. With VAT off its row must still be 0.00, although infinity multiplied by a zero rate
// would be NaN.
INSTANTIATE_TEST_SUITE_P(Form, AmountsBeyond,
                         ::testing::Values(BeyondRow{"Infinite", "1e999", true, Infinite, Infinite},
                                           BeyondRow{"InfiniteWithoutVat",
                                                     "1e999",
                                                     false,
                                                     {"inf", "0.00", "inf", "inf"},
                                                     {"inf", "0.00", "inf", "inf"}},
                                           BeyondRow{"TooLongToWrite", "1e300", true, Overflown,
                                                     Overflown}),
                         RowName<BeyondRow>);

TEST(Form, AnAmountBelowTheLimitIsWrittenInFullAndOnlyItsTotalOverflows) {
    RunProgram([&](Robot& robot) {
        const FormControls form = FindForm(robot);
        // 9e251 is below 10^252 and is written in full; only its direct total reaches 10^252.
        Calculate(robot, "9e251");
        const Column direct = Read(robot, form.DirectColumn);
        // 9e251 * 1.26 = 1.134e252, which has 253 digits before the point.
        EXPECT_EQ(direct[3], Overflow);
        const Column reverse = Read(robot, form.ReverseColumn);
        for (const std::string& text :
             {direct[0], direct[1], direct[2], reverse[0], reverse[1], reverse[2], reverse[3]}) {
            EXPECT_LE(text.size(), 255u) << text;
            // The first character that is not a digit must be the point, which rules out a sign,
            // an exponent or the overflow word. The text "inf" would pass this check, being three
            // characters long, and is caught by the comparison with ".00" that follows.
            EXPECT_EQ(text.find_first_not_of("0123456789"), text.size() - 3) << text;
            EXPECT_EQ(text.substr(text.size() - 3), ".00") << text;
        }
        EXPECT_EQ(direct[0].size(), 255u) << "252 digits, the point and two decimals";
    });
}

} // namespace
} // namespace merniks
