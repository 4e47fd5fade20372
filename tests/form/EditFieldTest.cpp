#include "FormRobot.h"
#include "support/ProgramRunner.h"

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>

namespace merniks {
namespace {

using testing::ClearField;
using testing::FindForm;
using testing::FormControls;
using testing::RunProgram;
using testing::TypedCapacity;

constexpr std::array EditFields{&FormControls::Amount, &FormControls::VatRate,
                                &FormControls::SalesTaxRate};

// A paste of a megabyte, which once took hours, keeps what typing keeps: as much as shows.
TEST(EditFields, AMegabytePasteKeepsWhatTypingKeeps) {
    RunProgram([](Robot& robot) {
        const FormControls form = FindForm(robot);
        robot.Click(form.ChangeRates);
        for (const auto field : EditFields) {
            const int id = form.*field;
            const std::size_t fits = TypedCapacity(robot, id);
            SCOPED_TRACE("field " + std::to_string(id) + " takes " + std::to_string(fits));
            ASSERT_GT(fits, 0u);
            robot.Paste(id, std::string(1'000'000, '7'));
            EXPECT_EQ(robot.Text(id), std::string(fits, '7'));
        }
    });
}

// Each field takes as many digits as the classic dialog's field shows, typed or pasted, shows
// all of them, and refuses one more of the narrowest.
TEST(EditFields, EachFieldTakesWhatItShowsAndNotOneDigitMore) {
    struct Field {
        int FormControls::*control;
        std::size_t capacity;
    };
    const Field fields[]{
        {&FormControls::Amount, 14}, {&FormControls::VatRate, 3}, {&FormControls::SalesTaxRate, 3}};
    RunProgram([&](Robot& robot) {
        const FormControls form = FindForm(robot);
        robot.Click(form.ChangeRates);
        for (const Field& field : fields) {
            const int id = form.*field.control;
            SCOPED_TRACE("field " + std::to_string(id));
            const std::string full(field.capacity, '0');
            ClearField(robot, id);
            robot.TypeText(id, full + "0");
            EXPECT_EQ(robot.Text(id), full) << "typed";
            EXPECT_TRUE(robot.ShowsAllItsText(id)) << "typed";
            robot.TypeText(id, "1");
            EXPECT_EQ(robot.Text(id), full) << "one more typed";

            ClearField(robot, id);
            robot.Paste(id, std::string(40, '0'));
            EXPECT_EQ(robot.Text(id), full) << "pasted";
            EXPECT_TRUE(robot.ShowsAllItsText(id)) << "pasted";
            robot.Paste(id, "1");
            EXPECT_EQ(robot.Text(id), full) << "one more pasted";
        }
    });
}

// A paste cut at the width keeps whole characters and whole clusters: wherever the edge falls in
// an emoji, a family joined by zero-width joiners, a Devanagari conjunct or a letter with its
// accent, the cluster goes in whole or not at all, on every backend.
TEST(EditFields, APasteCutAtTheWidthKeepsWholeClusters) {
    struct Cluster {
        const char* name;
        const char* text;
    };
    const Cluster clusters[]{
        {"emoji", "\xF0\x9F\x98\x80"},
        {"family", "\xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x91\xA7"},
        {"conjunct", "\xE0\xA4\x95\xE0\xA5\x8D\xE0\xA4\xB7"},
        {"combining acute", "e\xCC\x81"},
    };
    RunProgram([&](Robot& robot) {
        const FormControls form = FindForm(robot);
        for (const Cluster& cluster : clusters) {
            for (std::size_t lead = 8; lead <= 14; ++lead) {
                SCOPED_TRACE(std::string(cluster.name) + " after " + std::to_string(lead) +
                             " digits");
                const std::string digits(lead, '0');
                ClearField(robot, form.Amount);
                robot.Paste(form.Amount, digits + cluster.text + "00000");
                const std::string kept = robot.Text(form.Amount);
                const std::string whole = digits + cluster.text;
                EXPECT_TRUE(kept == digits.substr(0, kept.size()) || kept.rfind(whole, 0) == 0)
                    << "kept \"" << kept << "\"";
                EXPECT_TRUE(robot.ShowsAllItsText(form.Amount));
            }
        }
    });
}

// A pasted line break ends the paste, and a byte-order mark is a character like any other, the
// same on every backend, as the classic single-line edit has them.
TEST(EditFields, APastedLineBreakEndsThePasteAndAByteOrderMarkStays) {
    struct Case {
        const char* name;
        const char* pasted;
        const char* kept;
        const char* sum;
    };
    const Case cases[]{
        {"CR LF", "12\r\n34", "12", "12.00"},
        {"LF", "56\n78", "56", "56.00"},
        {"CR", "9\r1", "9", "9.00"},
        {"byte-order mark",
         "\xEF\xBB\xBF"
         "12",
         "\xEF\xBB\xBF"
         "12",
         "0.00"},
    };
    RunProgram([&](Robot& robot) {
        const FormControls form = FindForm(robot);
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            ClearField(robot, form.Amount);
            robot.Paste(form.Amount, c.pasted);
            EXPECT_EQ(robot.Text(form.Amount), c.kept);
            robot.Click(form.Calculate);
            EXPECT_EQ(robot.Text(form.DirectColumn[0]), c.sum);
        }
    });
}

// One level of undo, as the classic edit keeps, on every backend: Ctrl+Z gives back the text
// before the last step, a second Ctrl+Z takes the first back, and nothing older is reached. A
// run of typing is one step; typing elsewhere, or a paste, is a new one.
TEST(EditFields, UndoKeepsOneLevel) {
    const Chord ctrl{.Ctrl = true};
    RunProgram([&](Robot& robot) {
        ClearField(robot, IdAmountEdit);
        robot.TypeText(IdAmountEdit, "12");
        robot.PressKey(Key::Home);
        robot.TypeKeys("34");
        ASSERT_EQ(robot.Text(IdAmountEdit), "3412");
        for (const char* expected : {"12", "3412", "12"}) {
            robot.PressChord(ctrl, "z");
            EXPECT_EQ(robot.Text(IdAmountEdit), expected);
        }
        robot.PressKey(Key::End);
        robot.TypeKeys("5");
        robot.Paste(IdAmountEdit, "6");
        ASSERT_EQ(robot.Text(IdAmountEdit), "1256");
        for (const char* expected : {"125", "1256", "125"}) {
            robot.PressChord(ctrl, "z");
            EXPECT_EQ(robot.Text(IdAmountEdit), expected) << "after the paste";
        }
    });
}

// Chords type no letter or sign into an open rate field, and Alt+letter still reaches the menu.
TEST(EditFields, ChordsTypeNothingButDigitsIntoAnOpenRateField) {
    RunProgram([](Robot& robot) {
        const FormControls form = FindForm(robot);
        robot.Click(form.ChangeRates);
        ClearField(robot, form.VatRate);
        robot.TypeText(form.VatRate, "1");
        struct Case {
            Chord chord;
            const char* character;
        };
        const Case refused[]{
            {{.Alt = true}, "q"},
            {{.Super = true}, "q"},
            {{.Alt = true}, "."},
            {{.Alt = true}, "-"},
            {{.Shift = true, .Alt = true}, "X"},
            {{.Super = true}, "о"},
            {{.Shift = true, .Super = true}, "Ж"},
        };
        for (const Case& c : refused) {
            SCOPED_TRACE(std::string("chord with \"") + c.character + "\"");
            robot.PressChord(c.chord, c.character);
            EXPECT_EQ(robot.Text(form.VatRate), "1");
            EXPECT_FALSE(robot.ModalBoxOpen().has_value());
        }
        robot.PressChord({.Super = true}, "2");
        EXPECT_EQ(robot.Text(form.VatRate), "12");

        robot.PressChord({.Alt = true}, "о");
        const std::optional<ModalBox> about = robot.WaitForModalBox();
        ASSERT_TRUE(about.has_value());
        EXPECT_EQ(about->Caption, "О программе");
        robot.AnswerModalBox("OK");
        EXPECT_EQ(robot.Text(form.VatRate), "12");
    });
}

} // namespace
} // namespace merniks
