#include "FormRobot.h"
#include "support/ProgramRunner.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace merniks {
namespace {

using testing::Calculate;
using testing::Column;
using testing::DirectColumn;
using testing::Placeholders;
using testing::Read;
using testing::ReverseColumn;
using testing::RunProgram;
using testing::Zeros;

const Column Direct100{"100.00", "20.00", "6.00", "126.00"};
const Column Reverse100{"100.00", "15.87", "4.76", "79.37"};

TEST(Form, StartsEmptyWithBothTaxesMixedAndLockedDefaultRates) {
    RunProgram([](Robot& robot) {
        EXPECT_EQ(robot.Text(IdAmountEdit), "");
        EXPECT_EQ(Read(robot, DirectColumn), Zeros);
        EXPECT_EQ(Read(robot, ReverseColumn), Zeros);
        EXPECT_TRUE(robot.IsChecked(IdVatCheck));
        EXPECT_TRUE(robot.IsChecked(IdSalesTaxCheck));
        EXPECT_TRUE(robot.IsChecked(IdMixedRadio));
        EXPECT_FALSE(robot.IsChecked(IdDirectRadio));
        EXPECT_FALSE(robot.IsChecked(IdReverseRadio));
        for (const auto& [id, text] : {std::pair{IdVatRateEdit, "20"}, {IdSalesTaxRateEdit, "5"}}) {
            EXPECT_EQ(robot.Text(id), text);
            EXPECT_TRUE(robot.IsReadOnly(id));
            robot.TypeText(id, "1");
            EXPECT_EQ(robot.Text(id), text) << "a locked field takes no typing";
        }
    });
}

TEST(Form, MixedCalculateOf100FillsBothColumns) {
    RunProgram([](Robot& robot) {
        Calculate(robot, "100");
        EXPECT_EQ(Read(robot, DirectColumn), Direct100);
        EXPECT_EQ(Read(robot, ReverseColumn), Reverse100);
    });
}

TEST(Form, EnterInTheAmountFieldCalculates) {
    RunProgram([](Robot& robot) {
        robot.TypeText(IdAmountEdit, "100");
        robot.PressKey(Key::Enter);
        EXPECT_EQ(Read(robot, DirectColumn), Direct100);
        EXPECT_EQ(Read(robot, ReverseColumn), Reverse100);
        EXPECT_EQ(robot.FocusedId(), IdAmountEdit);
    });
}

TEST(Form, EachVariantBlanksTheColumnItDoesNotComputeAndOnlyCalculateChangesThem) {
    struct Step {
        int variant;
        Column direct;
        Column reverse;
    };
    const std::vector<Step> steps{
        {IdDirectRadio, Direct100, Placeholders},   {IdMixedRadio, Direct100, Reverse100},
        {IdReverseRadio, Placeholders, Reverse100}, {IdDirectRadio, Direct100, Placeholders},
        {IdReverseRadio, Placeholders, Reverse100}, {IdMixedRadio, Direct100, Reverse100},
    };
    RunProgram([&](Robot& robot) {
        robot.TypeText(IdAmountEdit, "100");
        robot.Click(IdCalculateButton);
        for (const Step& step : steps) {
            SCOPED_TRACE("variant " + std::to_string(step.variant));
            const Column direct = Read(robot, DirectColumn);
            const Column reverse = Read(robot, ReverseColumn);
            robot.Click(step.variant);
            robot.Click(IdVatCheck);
            robot.Click(IdVatCheck);
            EXPECT_EQ(Read(robot, DirectColumn), direct) << "nothing changes before Calculate";
            EXPECT_EQ(Read(robot, ReverseColumn), reverse);
            robot.Click(IdCalculateButton);
            EXPECT_EQ(Read(robot, DirectColumn), step.direct);
            EXPECT_EQ(Read(robot, ReverseColumn), step.reverse);
        }
    });
}

TEST(Form, ASwitchedOffTaxIsZeroInBothDirections) {
    struct Case {
        bool vat;
        bool salesTax;
        const char* amount;
        Column direct;
        Column reverse;
    };
    const std::vector<Case> cases{
        {true,
         false,
         "120",
         {"120.00", "24.00", "0.00", "144.00"},
         {"120.00", "20.00", "0.00", "100.00"}},
        {false,
         true,
         "105",
         {"105.00", "0.00", "5.25", "110.25"},
         {"105.00", "0.00", "5.00", "100.00"}},
        {false,
         false,
         "100",
         {"100.00", "0.00", "0.00", "100.00"},
         {"100.00", "0.00", "0.00", "100.00"}},
        {true,
         true,
         "126",
         {"126.00", "25.20", "7.56", "158.76"},
         {"126.00", "20.00", "6.00", "100.00"}},
    };
    RunProgram([&](Robot& robot) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string("amount ") + c.amount);
            if (robot.IsChecked(IdVatCheck) != c.vat)
                robot.Click(IdVatCheck);
            if (robot.IsChecked(IdSalesTaxCheck) != c.salesTax)
                robot.Click(IdSalesTaxCheck);
            Calculate(robot, c.amount);
            EXPECT_EQ(Read(robot, DirectColumn), c.direct);
            EXPECT_EQ(Read(robot, ReverseColumn), c.reverse);
        }
    });
}

TEST(Form, TypedAmountsReadAsTheirLeadingDecimalNumber) {
    struct Case {
        const char* typed;
        Column direct;
    };
    const std::vector<Case> cases{
        {"12abc", {"12.00", "2.40", "0.72", "15.12"}},
        {"abc", Zeros},
        {"1e3", {"1000.00", "200.00", "60.00", "1260.00"}},
        {"", Zeros},
        {"2.5E-1", {"0.25", "0.05", "0.02", "0.32"}},
        {"-5", Zeros},
        {"1,5", {"1.00", "0.20", "0.06", "1.26"}},
        {".5", Zeros},
        {"007", {"7.00", "1.40", "0.42", "8.82"}},
        {"0x10", Zeros},
        {"4.25", {"4.25", "0.85", "0.26", "5.36"}},
        {" 7", Zeros},
        {"7.25", {"7.25", "1.45", "0.44", "9.13"}},
        {"6.75", {"6.75", "1.35", "0.41", "8.51"}},
        {"0.25", {"0.25", "0.05", "0.02", "0.32"}},
    };
    RunProgram([&](Robot& robot) {
        Column shown = Zeros;
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string("typed \"") + c.typed + "\"");
            // Each row changes the column, so a Calculate that wrote nothing cannot pass.
            ASSERT_NE(c.direct, shown);
            Calculate(robot, c.typed);
            shown = Read(robot, DirectColumn);
            EXPECT_EQ(shown, c.direct);
        }
    });
}

TEST(Form, AmountsBeyondWhatAFieldCanWriteShowInfOrOverflow) {
    const std::string overflow = "переполнение";
    const Column infinite{"inf", "inf", "inf", "inf"};
    const Column overflown{overflow, overflow, overflow, overflow};
    struct Case {
        const char* typed;
        bool vat;
        Column direct;
        Column reverse;
    };
    const std::vector<Case> cases{
        {"1e999", true, infinite, infinite},
        {"1e999", false, {"inf", "0.00", "inf", "inf"}, {"inf", "0.00", "inf", "inf"}},
        {"1e300", true, overflown, overflown},
    };
    RunProgram([&](Robot& robot) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.typed) + (c.vat ? " with VAT" : " without VAT"));
            if (robot.IsChecked(IdVatCheck) != c.vat)
                robot.Click(IdVatCheck);
            Calculate(robot, c.typed);
            EXPECT_EQ(Read(robot, DirectColumn), c.direct);
            EXPECT_EQ(Read(robot, ReverseColumn), c.reverse);
        }

        // 9e251 is below 10^252 and is written in full; only its direct total reaches 10^252.
        Calculate(robot, "9e251");
        const Column direct = Read(robot, DirectColumn);
        EXPECT_EQ(direct[3], overflow);
        const Column reverse = Read(robot, ReverseColumn);
        for (const std::string& text :
             {direct[0], direct[1], direct[2], reverse[0], reverse[1], reverse[2], reverse[3]}) {
            EXPECT_LE(text.size(), 255u) << text;
            EXPECT_EQ(text.find_first_not_of("0123456789"), text.size() - 3) << text;
            EXPECT_EQ(text.substr(text.size() - 3), ".00") << text;
        }
        EXPECT_EQ(direct[0].size(), 255u) << "252 digits, the point and two decimals";
    });
}

} // namespace
} // namespace merniks
