// A long random walk over the real program, as a user who presses anything: after every step the
// form must still keep its promises. The seed is printed; MERNIKS_WALK_SEED and
// MERNIKS_WALK_STEPS give a walk back.

#include "FormModel.h"
#include "RandomText.h"

#include "checks/MoneyText.h"
#include "core/NumberText.h"
#include "platform/ResourceTypes.h"
#include "resources/ControlIds.h"
#include "support/ProgramRunner.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <random>
#include <string>

namespace merniks::walk {
namespace {

constexpr std::string_view RefusedText =
    "Сумма процентных ставок не может превышать 100%\nДаже в нашей стране... :)";
constexpr std::string_view AboutCaption = "О программе";

// Every control of the form, labels and group boxes included.
constexpr std::array<int, 28> FormIds{IdCalculateButton,
                                      IdDirectRadio,
                                      IdReverseRadio,
                                      IdMixedRadio,
                                      IdAmountEdit,
                                      IdDirectGroup,
                                      IdReverseGroup,
                                      IdDirectVatLabel,
                                      IdDirectSalesTaxLabel,
                                      IdReverseVatLabel,
                                      IdReverseSalesTaxLabel,
                                      IdDirectSum,
                                      IdDirectVat,
                                      IdDirectSalesTax,
                                      IdDirectTotal,
                                      IdReverseTotal,
                                      IdReverseVat,
                                      IdReverseSalesTax,
                                      IdReverseSum,
                                      IdVatCheck,
                                      IdSalesTaxCheck,
                                      IdVatRateEdit,
                                      IdSalesTaxRateEdit,
                                      IdChangeRatesButton,
                                      IdBanner,
                                      IdCalculateButton,
                                      IdChangeRatesButton,
                                      IdAmountEdit};
constexpr std::array<int, 3> EditIds{IdAmountEdit, IdVatRateEdit, IdSalesTaxRateEdit};
// Characters pressed with Alt or Super: letters and signs a rate field must refuse, digits, and
// the menu's two mnemonics.
constexpr std::array<std::string_view, 12> ChordCharacters{"q", "X", ".", "-", "+", "e",
                                                           "ж", "Ё", "1", "0", "о", "в"};
constexpr std::array<std::string_view, 4> MnemonicLetters{"о", "О", "в", "В"};

// Escape is not among them because it ends the program; End presses it.
constexpr std::array<Key, 11> Keys{Key::Tab,       Key::BackTab, Key::Left,  Key::Right,
                                   Key::Up,        Key::Down,    Key::Enter, Key::Space,
                                   Key::Backspace, Key::Home,    Key::End};

// An empty variable counts as unset. Base 0 lets a seed be written in decimal or as 0x
// hexadecimal, but a leading 0 makes it octal.
std::uint64_t FromEnvironment(const char* name, std::uint64_t fallback) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0' ? std::strtoull(value, nullptr, 0) : fallback;
}

bool IsResultText(std::string_view text) {
    return test::IsMoneyText(text) || text == Placeholder;
}

// How often the walk reached each command, so that a report shows what it exercised.
struct Tally {
    long Calculations = 0;
    // Presses that put new rates in force; those that only opened the editor are not counted.
    long RatesApplied = 0;
    long RatesRefused = 0;
    long AboutBoxes = 0;
};

// What an action will make the form do, known before it runs.
enum class Expect { Nothing, Calculate, ChangeRates, About, End };

// Walks through one start of the program. Act picks an action and tells the model of it before the
// robot carries it out, Answer deals with the box it may open, and Check compares the form with
// the model. The model and the history are new for each Walker, as the program starts afresh too,
// while the generator, the step count and the tally belong to the test and carry on from one start
// to the next.
class Walker {
public:
    Walker(Robot& robot, std::mt19937_64& random, std::uint64_t seed, long& step, long steps,
           Tally& tally)
        : robot(robot), random(random), seed(seed), step(step), steps(steps), tally(tally) {}

    // Walks until the steps are done, a step fails, or an action ended the program (true).
    bool Run() {
        // A fresh program must agree with a fresh model before anything is pressed.
        if (!Check())
            return false;
        while (step < steps) {
            if (++step % 10000 == 0) {
                std::printf("random walk: step %ld\n", step);
                std::fflush(stdout);
            }
            const Expect expect = Act();
            // No Answer or Check follows, since there should be no form left to ask.
            if (expect == Expect::End) {
                if (robot.IsRunning())
                    Fail("the program is still running after an action that ends it");
                return true;
            }
            if (!Answer(expect) || !Check())
                return false;
        }
        // The steps ran out with the program still running, so the caller must not expect it to
        // have ended.
        return false;
    }

private:
    // A plain remainder gives the same number with every standard library, which the standard
    // distributions do not promise, so a seed keeps its meaning.
    std::uint64_t Below(std::uint64_t n) { return random() % n; }
    template <class T, std::size_t N> T Pick(const std::array<T, N>& items) {
        return items[Below(N)];
    }

    // Called before the robot acts, so the trail in a report ends with the action that was under
    // way. The 25 latest entries are kept.
    void Log(std::string entry) {
        history.push_back(std::to_string(step) + ": " + std::move(entry));
        if (history.size() > 25)
            history.pop_front();
    }

    // Reports and carries on, so one step can report several faults; the walk stops when Answer or
    // Check next returns failed.
    void Fail(const std::string& what) {
        std::string trail;
        for (const std::string& entry : history)
            trail += "\n  " + entry;
        ADD_FAILURE() << "walk seed " << seed << ", step " << step << ": " << what
                      << "\nlast actions:" << trail;
        failed = true;
    }

    Variant CheckedVariant() {
        if (robot.IsChecked(IdDirectRadio))
            return Variant::Direct;
        // Mixed is inferred from the other two being off. Check has already made sure that exactly
        // one of the three is on.
        return robot.IsChecked(IdReverseRadio) ? Variant::Reverse : Variant::Mixed;
    }

    // Reads what the command about to run will read, and tells the model.
    void Prepare(Expect expect) {
        if (expect == Expect::Calculate) {
            ++tally.Calculations;
            model.Calculate(robot.Text(IdAmountEdit), CheckedVariant(),
                            {robot.IsChecked(IdVatCheck), robot.IsChecked(IdSalesTaxCheck)});
        }
        if (expect == Expect::ChangeRates) {
            // Read before ChangeRates, which may close the editor. A press that only opens it
            // returns false and must not count as applied rates.
            const bool unlocked = model.Unlocked();
            // Kept in the member for Answer, which then knows whether to expect a box.
            refused = model.ChangeRates(robot.Text(IdVatRateEdit), robot.Text(IdSalesTaxRateEdit));
            tally.RatesRefused += refused;
            tally.RatesApplied += unlocked && !refused;
        }
    }

    static Expect ForButton(int id) {
        if (id == IdCalculateButton)
            return Expect::Calculate;
        return id == IdChangeRatesButton ? Expect::ChangeRates : Expect::Nothing;
    }

    // Of 1000 rolls, 2 end the program, 10 open the About box, 388 click, 200 type, 30 press
    // chords, 20 paste, 20 write directly and 330 press keys. One end in 500 steps lets a start
    // run for about 500 steps on average.
    Expect Act() {
        const auto roll = Below(1000);
        if (roll < 2)
            return End();
        if (roll < 12) {
            const bool byKey = Below(2) == 0;
            Log(byKey ? "Alt+О" : "menu О программе");
            byKey ? robot.PressAltLetter("О") : robot.ClickMenuItem(0);
            return Expect::About;
        }
        if (roll < 400) {
            // FormIds names the two buttons and the amount field twice, so each of them comes up
            // twice in 28 picks.
            const int id = Pick(FormIds);
            const Expect expect = ForButton(id);
            // Must come before the click: a refused press puts other texts into the rate fields,
            // and the model needs those that the press will read.
            Prepare(expect);
            Log("click " + std::to_string(id));
            robot.Click(id);
            return expect;
        }
        if (roll < 600) {
            // Locked rate fields are typed into as well; Check then sees whether their texts
            // stayed as they were.
            const int id = Pick(EditIds);
            const std::string text = TypedText(random);
            Log("type into " + std::to_string(id) + ": \"" + text + "\"");
            robot.TypeText(id, text);
            return Expect::Nothing;
        }
        if (roll < 630)
            return PressChord();
        if (roll < 650) {
            const int id = Pick(EditIds);
            const std::string text = PastedText(random);
            // Shortened because a paste can reach a megabyte. The cut is by bytes and may split a
            // character.
            Log("paste into " + std::to_string(id) + ": " + std::to_string(text.size()) +
                " bytes \"" + text.substr(0, 40) + "\"");
            robot.Paste(id, text);
            return Expect::Nothing;
        }
        if (roll < 670)
            return WriteField();
        return PressKey();
    }

    // An input method's commit or an accessibility write: a locked rate field keeps its text, an
    // open one takes no non-digit, and every field shows all of what it took.
    Expect WriteField() {
        const int id = Pick(EditIds);
        const bool accessibly = Below(2) == 0;
        const std::string text = Below(2) == 0 ? TypedText(random) : PastedText(random);
        const bool rateField = id == IdVatRateEdit || id == IdSalesTaxRateEdit;
        const std::string before = robot.Text(id);
        Log(std::string(accessibly ? "accessible write into " : "input method commit into ") +
            std::to_string(id) + ": \"" + text.substr(0, 40) + "\"");
        accessibly ? robot.WriteAccessibly(id, text) : robot.CommitText(id, text);
        const std::string after = robot.Text(id);
        // Counts bytes, so a Cyrillic letter counts as two.
        const auto nonDigits = [](const std::string& t) {
            return std::count_if(t.begin(), t.end(), [](char c) { return c < '0' || c > '9'; });
        };
        if (rateField && !model.Unlocked() && after != before)
            Fail("locked field " + std::to_string(id) + " took \"" + text.substr(0, 40) + "\": \"" +
                 before + "\" became \"" + after + "\"");
        // The count may not rise, but it need not be 0, so a non-digit that was in the field
        // before is not blamed on this write.
        if (rateField && nonDigits(after) > nonDigits(before))
            Fail("rate field " + std::to_string(id) + " took a non-digit from \"" +
                 text.substr(0, 40) + "\": \"" + before + "\" became \"" + after + "\"");
        if (!robot.ShowsAllItsText(id))
            Fail("field " + std::to_string(id) + " does not show all of \"" + after + "\"");
        return Expect::Nothing;
    }

    Expect PressKey() {
        const Key key = Pick(Keys);
        // Read before the key is pressed, since the key may move the focus.
        const int focused = robot.FocusedId();
        Expect expect = Expect::Nothing;
        // With no control focused Enter is not pressed at all, though the step still counts.
        if (key == Key::Enter) {
            // Enter presses a focused push button, and is Calculate anywhere else in the form.
            if (focused == NoControlId)
                return Expect::Nothing;
            expect = ForButton(focused) == Expect::Nothing ? Expect::Calculate : ForButton(focused);
        }
        // Space away from the two buttons tells the model nothing: choices and texts are read from
        // the form when a command needs them.
        if (key == Key::Space)
            expect = ForButton(focused);
        Prepare(expect);
        Log("key " + std::to_string(static_cast<int>(key)) + " at " + std::to_string(focused));
        robot.PressKey(key);
        return expect;
    }

    // Alt+О and Alt+В are the menu's; with Shift or Super too, a backend may or may not take them
    // for the mnemonic, so those chords are left out.
    Expect PressChord() {
        const std::string_view character = Pick(ChordCharacters);
        const bool mnemonic = std::find(MnemonicLetters.begin(), MnemonicLetters.end(),
                                        character) != MnemonicLetters.end();
        Chord chord;
        // A mnemonic letter goes with Alt alone; other characters get one of the four combinations
        // with equal chance.
        switch (mnemonic ? 0 : Below(4)) {
        case 0:
            chord.Alt = true;
            break;
        case 1:
            chord.Super = true;
            break;
        case 2:
            chord.Shift = chord.Alt = true;
            break;
        default:
            chord.Shift = chord.Super = true;
            break;
        }
        const int focused = robot.FocusedId();
        const bool rateField = focused == IdVatRateEdit || focused == IdSalesTaxRateEdit;
        // A locked rate field is left out here; Check compares its text after every step that
        // leaves the form running.
        const bool editable = focused == IdAmountEdit || (rateField && model.Unlocked());
        const std::string before = editable ? robot.Text(focused) : std::string();
        Log(std::string(chord.Shift ? "Shift+" : "") + (chord.Alt ? "Alt+" : "Super+") +
            std::string(character) + " at " + std::to_string(focused));
        robot.PressChord(chord, character);
        // Of the two letters, "о" opens the About box and "в" ends the program.
        if (mnemonic)
            return character == "о" || character == "О" ? Expect::About : Expect::End;
        // An Alt chord types nothing anywhere; a Super chord types as the key alone would.
        const bool digit = character.size() == 1 && character[0] >= '0' && character[0] <= '9';
        // This local hides the member of the same name, which is about rate pairs. With Super
        // alone, "q" must not appear in an open rate field, while "1" may; the amount field is not
        // judged.
        const bool refused = chord.Alt ? editable : rateField && model.Unlocked() && !digit;
        // Whenever refused is true the field is editable, so before really holds its earlier text.
        if (refused && robot.Text(focused) != before)
            Fail("a chord typed into field " + std::to_string(focused) + ": \"" +
                 robot.Text(focused) + "\"");
        return Expect::Nothing;
    }

    Expect End() {
        // Four equally likely ways out. Run then checks that the program has stopped.
        switch (Below(4)) {
        case 0:
            Log("Escape");
            robot.PressKey(Key::Escape);
            break;
        case 1:
            Log("menu Выход");
            robot.ClickMenuItem(1);
            break;
        case 2:
            Log("Alt+В");
            robot.PressAltLetter("В");
            break;
        default:
            Log("close the main window");
            robot.CloseMainWindow();
            break;
        }
        return Expect::End;
    }

    // Answers the box the action was to open; any other box is a failure.
    bool Answer(Expect expect) {
        // A press that opens the editor or applies new rates must bring no box; only a refused
        // pair does.
        const bool wantBox = expect == Expect::About || (expect == Expect::ChangeRates && refused);
        // Used up at once, because Prepare sets it only for a press of the rates button.
        refused = false;
        const std::optional<ModalBox> box = robot.ModalBoxOpen();
        if (!wantBox) {
            if (box) {
                Fail("an unexpected box: \"" + box->Caption + "\": " + box->Text);
                // The box is answered even though the walk is lost, so that it does not stay open
                // when the script returns. A box without buttons is tried with "OK".
                robot.AnswerModalBox(box->Buttons.empty() ? "OK" : box->Buttons.front());
                return false;
            }
            return true;
        }
        if (!box) {
            Fail(expect == Expect::About ? "no About box" : "no box for a refused rate pair");
            return false;
        }
        if (expect == Expect::About) {
            ++tally.AboutBoxes;
            if (box->Caption != AboutCaption)
                Fail("the About box has the caption \"" + box->Caption + "\"");
            // Both ways of closing the box are tried with equal chance.
            const bool byEscape = Below(2) == 0;
            Log(byEscape ? "Escape in the About box" : "OK in the About box");
            byEscape ? robot.PressKey(Key::Escape) : robot.AnswerModalBox("OK");
        } else {
            if (box->Caption != "Error" || box->Text != RefusedText || box->HasIcon ||
                box->Buttons != std::vector<std::string>{"OK"})
                Fail("the refusal box is \"" + box->Caption + "\": " + box->Text);
            Log("OK in the refusal box");
            robot.AnswerModalBox("OK");
            // The rates in force are back in the fields, which stay open.
            const std::array<std::string, 2> shown{robot.Text(IdVatRateEdit),
                                                   robot.Text(IdSalesTaxRateEdit)};
            // Typing 60 and 50 while 20 and 5 are in force must bring back "20" and "5". Check
            // compares these texts only while the editor is locked, so the restored ones are
            // tested here.
            if (shown != model.RateTexts())
                Fail("after the refusal the rate fields show \"" + shown[0] + "\", \"" + shown[1] +
                     "\"");
        }
        if (const std::optional<ModalBox> left = robot.ModalBoxOpen()) {
            Fail("a box is still open after it was answered: \"" + left->Caption + "\"");
            return false;
        }
        // False also when the right box came with a wrong caption or text: it was answered, but
        // the walk ends.
        return !failed;
    }

    bool Check() {
        if (!robot.IsRunning()) {
            Fail("the program ended");
            return false;
        }
        // Each answer counts as 0 or 1, so none checked and two checked both show up.
        const int variants = robot.IsChecked(IdDirectRadio) + robot.IsChecked(IdReverseRadio) +
                             robot.IsChecked(IdMixedRadio);
        if (variants != 1)
            Fail(std::to_string(variants) + " variants checked");
        const bool locked = !model.Unlocked();
        if (robot.IsReadOnly(IdVatRateEdit) != locked ||
            robot.IsReadOnly(IdSalesTaxRateEdit) != locked)
            Fail(locked ? "a rate field can be edited while the editor is locked"
                        : "a rate field is read-only while the editor is open");
        // While the editor is open the fields hold whatever was typed, which the model does not
        // follow.
        if (locked) {
            const std::array<std::string, 2> shown{robot.Text(IdVatRateEdit),
                                                   robot.Text(IdSalesTaxRateEdit)};
            if (shown != model.RateTexts())
                Fail("a locked rate field changed to \"" + shown[0] + "\", \"" + shown[1] + "\"");
        }
        for (std::size_t i = 0; i < ResultIds.size(); ++i) {
            const std::string text = robot.Text(ResultIds[i]);
            // The form of the text is tested apart from its value, so a malformed text fails even
            // if the model expects the same one.
            if (!IsResultText(text) || text != model.Shown()[i])
                Fail("field " + std::to_string(ResultIds[i]) + " shows \"" + text +
                     "\", expected \"" + model.Shown()[i] + "\"");
        }
        return !failed;
    }

    Robot& robot;
    std::mt19937_64& random;
    const std::uint64_t seed;
    // The test's own counter, so steps add up over all starts of the program.
    long& step;
    const long steps;
    Tally& tally;
    FormModel model;
    // Whether the latest press of the rates button was refused: set by Prepare, cleared by Answer.
    bool refused = false;
    // Set by Fail and not cleared again.
    bool failed = false;
    std::deque<std::string> history;
};

TEST(RandomWalk, FormKeepsItsPromisesAfterEveryStep) {
    const std::uint64_t seed = FromEnvironment("MERNIKS_WALK_SEED", std::random_device{}());
    const long steps = static_cast<long>(FromEnvironment("MERNIKS_WALK_STEPS", 3000));
    // Printed and flushed before the first start, so the seed is known even if the program takes
    // the test down with it.
    std::printf("random walk: seed %llu, %ld steps (replay: MERNIKS_WALK_SEED=%llu "
                "MERNIKS_WALK_STEPS=%ld)\n",
                static_cast<unsigned long long>(seed), steps, static_cast<unsigned long long>(seed),
                steps);
    std::fflush(stdout);
    // Seeded once for all starts: a replay repeats the whole series, not just the start that
    // failed.
    std::mt19937_64 random(seed);
    long step = 0;
    int starts = 0;
    Tally tally;
    // An action that ends the program early leaves steps over, and the next start uses them. Any
    // failure stops the series, including one the robot reports through RunProgram.
    while (step < steps && !HasFailure()) {
        bool ended = false;
        ++starts;
        const ProgramRun run = testing::RunProgram(
            [&](Robot& robot) { ended = Walker(robot, random, seed, step, steps, tally).Run(); });
        // Set only when an action was meant to end the program; a walk that ran out of steps says
        // nothing about how the run should finish.
        if (ended) {
            EXPECT_TRUE(run.Ended) << "walk seed " << seed << ", step " << step;
            EXPECT_EQ(run.ExitStatus, 0) << "walk seed " << seed << ", step " << step;
        }
    }
    // Printed after a failed walk too, so the report shows how much was exercised up to then.
    std::printf("random walk: %ld steps over %d starts of the program; %ld calculations, %ld rate "
                "changes applied, %ld refused, %ld About boxes\n",
                step, starts, tally.Calculations, tally.RatesApplied, tally.RatesRefused,
                tally.AboutBoxes);
}

} // namespace
} // namespace merniks::walk
