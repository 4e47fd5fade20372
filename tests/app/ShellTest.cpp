/*
 * Drives the main window the way a user would, with clicks, keys, typing and pasting, and checks
 * what the window then shows. Each test hands a script to RunProgram, which calls it with a Robot;
 * the script alternates actions with readings, and the order counts because focus, checked variant
 * and field texts carry over from step to step. Scripts rely on the state at the start: the focus
 * on the calculate button, the mixed variant checked and the rate fields locked. Whatever concerns
 * the end of the program is read from the returned ProgramRun, after the script is done. The list
 * of tab stops is shared by the tab order tests and by the parameterized Escape test.
 */
#include "resources/ControlIds.h"
#include "support/ProgramRunner.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace merniks {
namespace {

using testing::RunProgram;

// The order is part of the check: a full round of Tab is compared with this list as it stands. Its
// size also bounds TabCycle, and each entry becomes one EscapeAt test, so a new stop belongs here
// in its place.
const std::vector<int> TabStops{
    IdCalculateButton, IdDirectRadio,   IdReverseRadio, IdMixedRadio,       IdAmountEdit,
    IdVatCheck,        IdSalesTaxCheck, IdVatRateEdit,  IdSalesTaxRateEdit, IdChangeRatesButton};

// Returns all checked variants instead of the first one, so that comparing with a one-element list
// fails both when none is checked and when two are.
std::vector<int> CheckedVariants(Robot& robot) {
    std::vector<int> checked;
    for (int id : {IdDirectRadio, IdReverseRadio, IdMixedRadio})
        if (robot.IsChecked(id))
            checked.push_back(id);
    return checked;
}

TEST(Shell, MainWindowHasTitleSizeButtonsIconAndMenu) {
    const ProgramRun run = RunProgram([](Robot& robot) {
        EXPECT_EQ(robot.WindowTitle(), "Мерникс 2.0");
        EXPECT_EQ(robot.OuterSize(), (Size{440, 390}));
        EXPECT_TRUE(robot.HasMinimizeBox());
        EXPECT_FALSE(robot.HasMaximizeBox());
        EXPECT_TRUE(robot.HasIcon());
        // The letter after "&" is the mnemonic that later tests press together with Alt, and the
        // position in this list is the index that ClickMenuItem takes.
        EXPECT_EQ(robot.MenuItems(), (std::vector<std::string>{"&О программе", "&Выход"}));
    });
    // The script never closes the window, so this is the status of a run whose script simply
    // returns.
    EXPECT_EQ(run.ExitStatus, 0);
}

TEST(Shell, EveryControlLiesInsideTheClientAreaAtFirstShow) {
    RunProgram([](Robot& robot) {
        const Size form = robot.FormSize();
        for (int id : {IdCalculateButton, IdBanner, IdDirectRadio, IdReverseRadio, IdMixedRadio,
                       IdAmountEdit, IdDirectGroup, IdReverseGroup, IdDirectSum, IdDirectTotal,
                       IdReverseTotal, IdReverseSum, IdVatCheck, IdSalesTaxCheck, IdVatRateEdit,
                       IdSalesTaxRateEdit, IdChangeRatesButton}) {
            const Rect r = robot.ControlRect(id);
            // Touching the edge is allowed: in a form 400 wide, a control at 300 may be 100 wide
            // but not 101.
            EXPECT_TRUE(r.X >= 0 && r.Y >= 0 && r.X + r.Width <= form.Width &&
                        r.Y + r.Height <= form.Height)
                << "control " << id << " at " << r.X << "," << r.Y << " " << r.Width << "x"
                << r.Height << " in a form of " << form.Width << "x" << form.Height;
        }
    });
}

// The frame's thickness is not known here, so the test compares changes in size: from 440x390 to
// 600x500 the form must grow by exactly 160 and 110, and down to 200x150 it must shrink by 240
// each way.
TEST(Shell, ResizingMovesNoControlAndTheFormFollows) {
    RunProgram([](Robot& robot) {
        const Rect calculate = robot.ControlRect(IdCalculateButton);
        const Rect banner = robot.ControlRect(IdBanner);
        const Size before = robot.FormSize();
        const Size first = robot.OuterSize();
        // One size is larger and one smaller than the first. Both are measured against the values
        // read before the loop, so the second pass also shows that nothing was left displaced by
        // the first.
        for (const Size outer : {Size{600, 500}, Size{200, 150}}) {
            robot.Resize(outer);
            EXPECT_EQ(robot.OuterSize(), outer);
            const Size form = robot.FormSize();
            EXPECT_EQ(form.Width - before.Width, outer.Width - first.Width)
                << "the form spans the client area";
            EXPECT_EQ(form.Height - before.Height, outer.Height - first.Height);
            EXPECT_EQ(robot.ControlRect(IdCalculateButton), calculate);
            EXPECT_EQ(robot.ControlRect(IdBanner), banner);
        }
    });
}

TEST(Shell, TheFormHasNoCaptionAndCoversTheClientArea) {
    RunProgram([](Robot& robot) {
        // The first size is the one the window opens with, the second a larger one, so a form that
        // fits only until the first real resize is caught.
        for (const Size outer : {Size{440, 390}, Size{600, 500}}) {
            robot.Resize(outer);
            EXPECT_FALSE(robot.FormHasCaption());
            const Size client = robot.FrameClientSize();
            EXPECT_EQ(robot.FormClientArea(), (Rect{0, 0, client.Width, client.Height}))
                << "at an outer size of " << outer.Width << "x" << outer.Height;
        }
    });
}

TEST(Shell, TabVisitsTheTenStopsInTemplateOrder) {
    RunProgram([](Robot& robot) {
        EXPECT_EQ(robot.FocusedId(), IdCalculateButton)
            << "the first tab stop starts with the focus";
        std::vector<int> forward;
        // The focus is read before each Tab, so ten rounds record ten stops and the tenth Tab
        // already leaves the last one. That is why the focus must be back on the first stop after
        // the loop.
        for (std::size_t i = 0; i < TabStops.size(); ++i) {
            forward.push_back(robot.FocusedId());
            robot.PressKey(Key::Tab);
        }
        EXPECT_EQ(forward, TabStops);
        EXPECT_EQ(robot.FocusedId(), IdCalculateButton) << "Tab wraps around";
        robot.PressKey(Key::BackTab);
        EXPECT_EQ(robot.FocusedId(), IdChangeRatesButton);
        // The round has passed over all three radio buttons, so this shows that receiving the
        // focus by Tab does not check a variant.
        EXPECT_EQ(CheckedVariants(robot), std::vector<int>{IdMixedRadio}) << "Tab checks nothing";
    });
}

// Collects one full round of stops, beginning at the calculate button, and leaves the focus there
// again when the round closes. The calculate button must be reachable by Tab, as the first loop
// runs until it has the focus.
std::vector<int> TabCycle(Robot& robot) {
    std::vector<int> stops;
    while (robot.FocusedId() != IdCalculateButton)
        robot.PressKey(Key::Tab);
    // The body runs before the test because the round starts on the very button that ends it. The
    // size limit stops a round that never closes at eleven entries, one more than TabStops has, so
    // such a list cannot equal an expected one.
    do {
        stops.push_back(robot.FocusedId());
        robot.PressKey(Key::Tab);
    } while (robot.FocusedId() != IdCalculateButton && stops.size() <= TabStops.size());
    return stops;
}

TEST(Shell, OnceTheUserChecksAVariantTabVisitsOnlyTheCheckedOne) {
    RunProgram([](Robot& robot) {
        const std::vector<int> rest{IdAmountEdit,  IdVatCheck,         IdSalesTaxCheck,
                                    IdVatRateEdit, IdSalesTaxRateEdit, IdChangeRatesButton};
        // Builds the shortened round: the button, the one checked variant and the six stops after
        // the radio buttons, eight in all instead of ten.
        const auto expected = [&](int variant) {
            std::vector<int> stops{IdCalculateButton, variant};
            stops.insert(stops.end(), rest.begin(), rest.end());
            return stops;
        };
        robot.Click(IdReverseRadio);
        EXPECT_EQ(TabCycle(robot), expected(IdReverseRadio)) << "after a click";
        // TabCycle left the focus on the calculate button, so one Tab lands on the checked reverse
        // variant and Right moves from there to the mixed one.
        robot.PressKey(Key::Tab);
        robot.PressKey(Key::Right);
        EXPECT_EQ(CheckedVariants(robot), std::vector<int>{IdMixedRadio});
        EXPECT_EQ(TabCycle(robot), expected(IdMixedRadio)) << "after an arrow key";
        robot.PressKey(Key::BackTab);
        EXPECT_EQ(robot.FocusedId(), IdChangeRatesButton);
        // A single step back would only prove the wrap; the second shows that the order also holds
        // backwards.
        robot.PressKey(Key::BackTab);
        EXPECT_EQ(robot.FocusedId(), IdSalesTaxRateEdit);
    });
}

TEST(Shell, ExactlyOneVariantIsCheckedByMouseAndByArrowKeys) {
    RunProgram([](Robot& robot) {
        EXPECT_EQ(CheckedVariants(robot), std::vector<int>{IdMixedRadio});
        robot.Click(IdDirectRadio);
        EXPECT_EQ(CheckedVariants(robot), std::vector<int>{IdDirectRadio});
        robot.Click(IdDirectRadio);
        EXPECT_EQ(CheckedVariants(robot), std::vector<int>{IdDirectRadio})
            << "a second click keeps it";
        robot.Click(IdReverseRadio);
        EXPECT_EQ(CheckedVariants(robot), std::vector<int>{IdReverseRadio});

        // The click before has put the focus on the reverse variant, and an arrow key moves focus
        // and check together to the next one.
        robot.PressKey(Key::Right);
        EXPECT_EQ(robot.FocusedId(), IdMixedRadio);
        EXPECT_EQ(CheckedVariants(robot), std::vector<int>{IdMixedRadio});
        // Two steps up from the mixed variant pass the reverse one and end on the direct one.
        robot.PressKey(Key::Up);
        robot.PressKey(Key::Up);
        EXPECT_EQ(robot.FocusedId(), IdDirectRadio);
        EXPECT_EQ(CheckedVariants(robot), std::vector<int>{IdDirectRadio});
        robot.PressKey(Key::Space);
        EXPECT_EQ(CheckedVariants(robot), std::vector<int>{IdDirectRadio})
            << "Space keeps it checked";
        // The calculate button belongs to the same arrow group as the radio buttons, so Left from
        // the first variant goes to the button instead of wrapping to the mixed one. A button
        // cannot take over the check, so the direct variant keeps it.
        robot.PressKey(Key::Left);
        EXPECT_EQ(robot.FocusedId(), IdCalculateButton) << "the arrows stay in the first group";
        EXPECT_EQ(CheckedVariants(robot), std::vector<int>{IdDirectRadio});
    });
}

TEST(Shell, RateFieldsTakeTypedDigitsOnlyButPastedTextGoesIn) {
    RunProgram([](Robot& robot) {
        robot.TypeText(IdVatRateEdit, "7");
        EXPECT_EQ(robot.Text(IdVatRateEdit), "20") << "read-only until unlocked";
        robot.Click(IdChangeRatesButton);
        // Each round removes one character of "20": first "2" is left, then nothing. End is
        // pressed after the click because the click decides where the caret lands.
        for (int i = 0; i < 2; ++i) {
            robot.Click(IdVatRateEdit);
            robot.PressKey(Key::End);
            robot.PressKey(Key::Backspace);
        }
        EXPECT_EQ(robot.Text(IdVatRateEdit), "");
        // Besides letters and signs the text holds a full-width and an Arabic-Indic digit, so a
        // filter that accepts every Unicode digit would fail here. The plain 1 comes last and
        // shows that the refused characters do not block what follows.
        robot.TypeText(IdVatRateEdit, "a-.,+ф１٣1");
        EXPECT_EQ(robot.Text(IdVatRateEdit), "1") << "only the ASCII digit was taken";
        robot.PressKey(Key::Backspace);
        // The point was refused when typed but is kept when pasted: the filter acts on keys, not
        // on the field's content.
        robot.Paste(IdVatRateEdit, "1.5");
        EXPECT_EQ(robot.Text(IdVatRateEdit), "1.5");
    });
}

TEST(Shell, EditFieldsTakeTextOnlyAsFarAsTheirWidthShows) {
    RunProgram([](Robot& robot) {
        robot.Click(IdChangeRatesButton);
        robot.Click(IdSalesTaxRateEdit);
        // The field has to be empty before typing, since a digit left over from the default rate
        // would spoil the prefix comparison below.
        robot.PressKey(Key::Backspace);
        robot.TypeText(IdSalesTaxRateEdit, "123456789");
        const std::string typed = robot.Text(IdSalesTaxRateEdit);
        EXPECT_FALSE(typed.empty());
        // The exact capacity is not fixed by the test, which accepts from one to eight digits
        // here.
        EXPECT_LT(typed.size(), 9u) << "a rate field holds a few digits";
        EXPECT_EQ(typed, std::string("123456789").substr(0, typed.size()));

        const std::string longText(2000, '9');
        robot.Paste(IdAmountEdit, longText);
        const std::string pasted = robot.Text(IdAmountEdit);
        // The amount field must hold more than a rate field, yet far less than the 2000 characters
        // pasted, so the paste has to be cut.
        EXPECT_GT(pasted.size(), typed.size());
        EXPECT_LT(pasted.size(), 40u);
        EXPECT_EQ(pasted, longText.substr(0, pasted.size())) << "the start of the paste is kept";
        robot.TypeText(IdAmountEdit, "9");
        EXPECT_EQ(robot.Text(IdAmountEdit), pasted) << "a full field takes no more";
    });
}

TEST(Shell, EnterPressesAPushButtonThatWasClickedIntoTheFocus) {
    RunProgram([](Robot& robot) {
        robot.TypeText(IdAmountEdit, "100");
        robot.Click(IdChangeRatesButton);
        // Shows that the click did unlock the rates; without that, the read-only check after Enter
        // would prove nothing.
        ASSERT_FALSE(robot.IsReadOnly(IdVatRateEdit));
        robot.PressKey(Key::Enter);
        EXPECT_TRUE(robot.IsReadOnly(IdVatRateEdit)) << "Enter pressed \"Изменить\" again";
        // The amount is already 100, so a calculation would have changed this field from its
        // initial 0.00.
        EXPECT_EQ(robot.Text(IdDirectTotal), "0.00") << "and did not calculate";
        robot.Click(IdAmountEdit);
        robot.PressKey(Key::Enter);
        // 100 plus 20 % VAT is 120, and 5 % sales tax on that adds 6. The result also shows that
        // unlocking and locking left the default rates alone.
        EXPECT_EQ(robot.Text(IdDirectTotal), "126.00") << "in the amount field Enter calculates";
    });
}

TEST(Shell, AboutBoxOpensFromTheMenuAndClosesByOkOrEscape) {
    RunProgram([](Robot& robot) {
        robot.TypeText(IdAmountEdit, "42");
        robot.Click(IdReverseRadio);
        // An ASSERT in this lambda returns from the lambda only; the steps after the call still
        // run.
        const auto openAbout = [&](bool byMnemonic) {
            if (byMnemonic)
                robot.PressAltLetter("О");
            else
                robot.ClickMenuItem(0);
            const std::optional<ModalBox> box = robot.WaitForModalBox();
            ASSERT_TRUE(box.has_value());
            EXPECT_EQ(box->Caption, "О программе");
            EXPECT_EQ(box->Buttons, std::vector<std::string>{"OK"});
            // rfind with position 0 matches only at the very start, so this checks a prefix and
            // leaves the text after the last label open.
            EXPECT_EQ(
                box->Text.rfind(
                    "Мерникс 2.0\n\nПрограмма для расчета сумм с учетом НДС и НП\n\nАвтор: ", 0),
                0u)
                << box->Text;
        };
        openAbout(false);
        robot.AnswerModalBox("OK");
        EXPECT_FALSE(robot.ModalBoxOpen().has_value());
        EXPECT_EQ(robot.FocusedId(), IdReverseRadio) << "the focus comes back where it was";
        openAbout(true);
        robot.PressKey(Key::Escape);
        EXPECT_FALSE(robot.ModalBoxOpen().has_value());
        EXPECT_TRUE(robot.IsRunning()) << "Escape in the box closes only the box";
        EXPECT_EQ(robot.Text(IdAmountEdit), "42");
        EXPECT_EQ(CheckedVariants(robot), std::vector<int>{IdReverseRadio});
    });
}

TEST(Shell, AboutOpenedWithAltThenEnterGivesTheKeyboardBackToTheForm) {
    struct Way {
        const char* name;
        // A plain function pointer is enough because the lambdas below capture nothing.
        void (*close)(Robot&);
    };
    const Way ways[] = {
        {"OK clicked", [](Robot& robot) { robot.AnswerModalBox("OK"); }},
        {"Enter", [](Robot& robot) { robot.PressKey(Key::Enter); }},
        {"Escape", [](Robot& robot) { robot.PressKey(Key::Escape); }},
    };
    RunProgram([&](Robot& robot) {
        robot.TypeText(IdAmountEdit, "42");
        for (const Way& way : ways) {
            SCOPED_TRACE(way.name);
            // Alt pressed and released alone enters the menu bar on its first item, which Enter
            // then opens.
            robot.PressKey(Key::Alt);
            robot.PressKey(Key::Enter);
            const std::optional<ModalBox> box = robot.WaitForModalBox();
            ASSERT_TRUE(box.has_value());
            EXPECT_EQ(box->Caption, "О программе");
            way.close(robot);
            // A box that is still open would receive the keys that follow, so the script stops
            // here instead of reporting misleading failures.
            ASSERT_FALSE(robot.ModalBoxOpen().has_value());
            EXPECT_EQ(robot.FocusedId(), IdAmountEdit) << "the focus is back where it was";
            robot.TypeKeys("7");
            EXPECT_EQ(robot.Text(IdAmountEdit), "427") << "typing reaches the field";
            // From here on the round undoes its own traces: the text returns to "42" and BackTab
            // brings the focus back to the amount, as the next way expects.
            robot.PressKey(Key::Backspace);
            robot.PressKey(Key::Tab);
            EXPECT_EQ(robot.FocusedId(), IdVatCheck) << "Tab moves on";
            robot.PressKey(Key::BackTab);
        }
    });
}

TEST(Shell, F10EntersTheMenuBar) {
    const ProgramRun exit = RunProgram([](Robot& robot) {
        robot.Click(IdDirectRadio);
        robot.Click(IdMixedRadio);
        robot.PressKey(Key::F10);
        // The focus was on a radio button, where Right would move between variants. In the menu
        // bar it moves from the first item to the second.
        robot.PressKey(Key::Right);
        robot.PressKey(Key::Enter);
        EXPECT_FALSE(robot.ModalBoxOpen().has_value());
    });
    EXPECT_TRUE(exit.Ended) << "F10, Right, Enter chose \"Выход\"";
    EXPECT_EQ(exit.ExitStatus, 0);

    RunProgram([](Robot& robot) {
        robot.Click(IdReverseRadio);
        robot.PressKey(Key::F10);
        robot.PressKey(Key::Escape);
        EXPECT_TRUE(robot.IsRunning()) << "Escape leaves the menu bar only";
        EXPECT_EQ(CheckedVariants(robot), std::vector<int>{IdReverseRadio});
        EXPECT_EQ(robot.FocusedId(), IdReverseRadio);
        // A click has checked the reverse variant, so Tab skips the mixed one and goes straight to
        // the amount.
        robot.PressKey(Key::Tab);
        EXPECT_EQ(robot.FocusedId(), IdAmountEdit);
        robot.TypeKeys("5");
        robot.PressKey(Key::F10);
        robot.PressKey(Key::F10);
        EXPECT_EQ(robot.FocusedId(), IdAmountEdit) << "a second F10 leaves the menu bar";
        // Typed after the menu bar was left, the 0 must land behind the 5, which shows that the
        // field has both keyboard and caret back.
        robot.TypeKeys("0");
        EXPECT_EQ(robot.Text(IdAmountEdit), "50");
    });
}

class EscapeAt : public ::testing::TestWithParam<int> {};

TEST_P(EscapeAt, EndsTheProgramWithStatusZero) {
    const int stop = GetParam();
    const ProgramRun run = RunProgram([stop](Robot& robot) {
        // This loop reaches every stop only because no variant has been clicked yet; after a
        // click, the unchecked radio buttons are no longer tab stops and waiting for one would not
        // end.
        while (robot.FocusedId() != stop)
            robot.PressKey(Key::Tab);
        robot.PressKey(Key::Escape);
        EXPECT_FALSE(robot.ModalBoxOpen().has_value()) << "no question asked";
    });
    EXPECT_TRUE(run.Ended);
    EXPECT_EQ(run.ExitStatus, 0);
}

// Every tab stop of the form, named after its control.
INSTANTIATE_TEST_SUITE_P(Shell, EscapeAt, ::testing::ValuesIn(TabStops),
                         [](const ::testing::TestParamInfo<int>& info) -> std::string {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names and needs them to be unique.
                             switch (info.param) {
                             case IdCalculateButton:
                                 return "CalculateButton";
                             case IdDirectRadio:
                                 return "DirectRadio";
                             case IdReverseRadio:
                                 return "ReverseRadio";
                             case IdMixedRadio:
                                 return "MixedRadio";
                             case IdAmountEdit:
                                 return "AmountEdit";
                             case IdVatCheck:
                                 return "VatCheck";
                             case IdSalesTaxCheck:
                                 return "SalesTaxCheck";
                             case IdVatRateEdit:
                                 return "VatRateEdit";
                             case IdSalesTaxRateEdit:
                                 return "SalesTaxRateEdit";
                             case IdChangeRatesButton:
                                 return "ChangeRatesButton";
                             }
                             // A stop added to the list without a case above still gets a valid
                             // name of its own from its id.
                             return "Control" + std::to_string(info.param);
                         });

struct WayToEnd {
    const char* name;
    void (*end)(Robot&);
    // GoogleTest finds this by argument-dependent lookup and prints the name in place of the raw
    // bytes of the struct.
    friend void PrintTo(const WayToEnd& way, std::ostream* out) { *out << way.name; }
};

class EndedBy : public ::testing::TestWithParam<WayToEnd> {};

TEST_P(EndedBy, TheProgramEndsWithStatusZero) {
    // The stored function is itself the whole script, so the program has to end through that one
    // action.
    const ProgramRun run = RunProgram(GetParam().end);
    EXPECT_TRUE(run.Ended);
    EXPECT_EQ(run.ExitStatus, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Shell, EndedBy,
    ::testing::Values(WayToEnd{"ExitClicked", [](Robot& robot) { robot.ClickMenuItem(1); }},
                      WayToEnd{"AltExitInTheAmountField",
                               [](Robot& robot) {
                                   // With the focus in an edit field, the Alt letter must still
                                   // reach the menu rather than count as typed text.
                                   robot.Click(IdAmountEdit);
                                   robot.PressAltLetter("В");
                               }},
                      WayToEnd{"TitleBarCloseButton",
                               [](Robot& robot) { robot.CloseMainWindow(); }}),
    [](const ::testing::TestParamInfo<WayToEnd>& info) { return std::string(info.param.name); });

} // namespace
} // namespace merniks
