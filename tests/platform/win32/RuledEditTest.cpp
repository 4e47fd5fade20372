// What reaches an edit field past the keyboard: writes from another thread (as accessibility
// clients and other programs send them), input-method characters, undo, and pastes whose cut
// must keep whole characters.

#include "form/FormRobot.h"
#include "platform/FieldRule.h"
#include "platform/win32/ProgramWindows.h"
#include "platform/win32/WideText.h"
#include "platform/win32/Win32FieldMetrics.h"
#include "platform/win32/WindowTexts.h"
#include "resources/ControlIds.h"
#include "support/ProgramRunner.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include <imm.h>

namespace merniks {
namespace {

using namespace testing;

HWND Field(DWORD programThread, int id) {
    return GetDlgItem(FindProgramWindows(programThread).Form, id);
}

std::wstring TextIn(HWND field) {
    return win32::TextOf(field);
}

void Empty(Robot& robot, int id) {
    robot.Click(id);
    robot.PressKey(Key::End);
    for (std::size_t n = robot.Text(id).size(); n > 0; --n)
        robot.PressKey(Key::Backspace);
}

// The native control only carries out the rule: its text limit is the layer's cap for the room
// the rule gives it, and a paste holds exactly what the rule decides, of the narrowest text and of
// conjuncts the field's font lacks, which the control draws in another font.
TEST(RuledEdit, TheControlsLimitIsTheRulesAndCutsNothingTheRuleKeeps) {
    const DWORD programThread = GetCurrentThreadId();
    struct Paste {
        const char* name;
        std::u16string text;
        std::size_t least; // units that go in even in a rate field
    };
    std::u16string conjuncts;
    for (int i = 0; i < 60; ++i)
        conjuncts += u"0\u0915\u094D\u0937";
    const Paste pastes[]{{"full stops", std::u16string(100'000, u'.'), 3},
                         {"digits and conjuncts", conjuncts, 1}};
    RunProgram([&](Robot& robot) {
        robot.Click(IdChangeRatesButton);
        for (const int id : {IdAmountEdit, IdVatRateEdit, IdSalesTaxRateEdit}) {
            const HWND field = Field(programThread, id);
            for (const Paste& paste : pastes) {
                SCOPED_TRACE("field " + std::to_string(id) + ", " + paste.name);
                Empty(robot, id);
                FieldResult decided;
                {
                    const win32::Win32FieldMetrics metrics(field);
                    EXPECT_EQ(static_cast<std::size_t>(SendMessageW(field, EM_GETLIMITTEXT, 0, 0)),
                              MostThatCouldFit(metrics.Room()));
                    decided = DecideFieldChange({.FitToWidth = true}, {},
                                                {FieldSource::Pasted, 0, 0, paste.text}, metrics);
                }
                robot.Paste(id, win32::ToUtf8(std::wstring(paste.text.begin(), paste.text.end())));
                EXPECT_EQ(TextIn(field), std::wstring(decided.Text.begin(), decided.Text.end()));
                EXPECT_GE(decided.Text.size(), paste.least);
            }
        }
    });
}

TEST(RuledEdit, WritesFromOutsideKeepTheFieldsRules) {
    const DWORD programThread = GetCurrentThreadId();
    RunProgram([&](Robot& robot) {
        const HWND vat = Field(programThread, IdVatRateEdit);
        const HWND amount = Field(programThread, IdAmountEdit);
        ASSERT_NE(vat, nullptr);
        const auto write = [](HWND field, const std::wstring& text) {
            return SendMessageW(field, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
        };
        const auto replace = [](HWND field, const std::wstring& text) {
            SendMessageW(field, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(text.c_str()));
        };

        // Locked: nothing from outside changes it.
        EXPECT_EQ(write(vat, L"abc"), FALSE);
        EXPECT_EQ(write(vat, L"5"), FALSE);
        replace(vat, L"1");
        EXPECT_EQ(TextIn(vat), L"20");

        robot.Click(IdChangeRatesButton);
        for (const wchar_t* refused : {L"abc", L"abc-.5", L"1.5", L"\u0661"}) {
            SCOPED_TRACE(win32::ToUtf8(refused));
            EXPECT_EQ(write(vat, refused), FALSE);
            replace(vat, refused);
            EXPECT_EQ(TextIn(vat), L"20");
        }
        EXPECT_EQ(write(vat, L"15"), TRUE);
        EXPECT_EQ(TextIn(vat), L"15");

        // Past the width: the start that shows, as typing keeps it.
        Empty(robot, IdAmountEdit);
        const std::size_t fits = TypedCapacity(robot, IdAmountEdit);
        ASSERT_GT(fits, 0u);
        EXPECT_EQ(write(amount, std::wstring(1'000'000, L'7')), TRUE);
        EXPECT_EQ(TextIn(amount), std::wstring(fits, L'7'));
    });
}

TEST(RuledEdit, InputMethodCharactersTakeOnlyDigitsIntoOpenRateFields) {
    const DWORD programThread = GetCurrentThreadId();
    RunProgram([&](Robot& robot) {
        const HWND vat = Field(programThread, IdVatRateEdit);
        const auto compose = [&](const std::wstring& text) {
            for (const wchar_t unit : text)
                SendMessageW(vat, WM_IME_CHAR, unit, 1);
        };
        compose(L"5");
        EXPECT_EQ(TextIn(vat), L"20") << "a locked field took a committed digit";

        robot.Click(IdChangeRatesButton);
        Empty(robot, IdVatRateEdit);
        for (const wchar_t* refused :
             {L"\u00e9", L"\u00b2", L"-", L"A", L"\u0660", L"\U0001F600"}) {
            SCOPED_TRACE(win32::ToUtf8(refused));
            compose(refused);
            EXPECT_EQ(TextIn(vat), L"");
        }
        compose(L"5");
        EXPECT_EQ(TextIn(vat), L"5");
    });
}

// The classic edit's one undo step: a cut paste is undone as a whole, and a locked field's
// text is not undone at all.
TEST(RuledEdit, UndoAfterACutPasteAndNotInALockedField) {
    const DWORD programThread = GetCurrentThreadId();
    RunProgram([&](Robot& robot) {
        const HWND amount = Field(programThread, IdAmountEdit);
        robot.TypeText(IdAmountEdit, "12");
        robot.Paste(IdAmountEdit, std::string(40, '9'));
        const std::wstring cut = TextIn(amount);
        ASSERT_GT(cut.size(), 2u);
        ASSERT_LT(cut.size(), 42u) << "the paste was not cut";
        SendMessageW(amount, WM_CHAR, 0x1A, 1); // Ctrl+Z
        EXPECT_EQ(TextIn(amount), L"12");
        SendMessageW(amount, WM_CHAR, 0x1A, 1); // undoes the undo
        EXPECT_EQ(TextIn(amount), cut);

        const HWND vat = Field(programThread, IdVatRateEdit);
        robot.Click(IdChangeRatesButton);
        robot.TypeText(IdVatRateEdit, "5");
        ASSERT_EQ(TextIn(vat), L"205");
        robot.Click(IdChangeRatesButton); // 205 % is refused: the old rates come back
        if (robot.WaitForModalBox())
            robot.AnswerModalBox("OK");
        Empty(robot, IdVatRateEdit);
        robot.TypeText(IdVatRateEdit, "3");
        robot.Click(IdChangeRatesButton); // 3 % and 5 %: applied and locked
        ASSERT_TRUE(robot.IsReadOnly(IdVatRateEdit));
        const std::wstring locked = TextIn(vat);
        SendMessageW(vat, EM_UNDO, 0, 0);
        EXPECT_EQ(TextIn(vat), locked);
        SendMessageW(vat, WM_CHAR, 0x1A, 1);
        EXPECT_EQ(TextIn(vat), locked);
    });
}

// A cut at the width never splits a surrogate pair, nor a letter from its combining mark.
TEST(RuledEdit, ACutPasteKeepsWholeCharacters) {
    const DWORD programThread = GetCurrentThreadId();
    RunProgram([&](Robot& robot) {
        const HWND amount = Field(programThread, IdAmountEdit);
        struct Case {
            const char* name;
            std::string unit; // pasted over and over, in UTF-8
        };
        const Case cases[]{
            {"emoji", "\U0001F600"},
            {"letter and combining acute", "e\u0301"},
            {"family of three", "\U0001F468\u200D\U0001F469\u200D\U0001F467"},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            Empty(robot, IdAmountEdit);
            std::string pasted = "1";
            for (int i = 0; i < 60; ++i)
                pasted += c.unit;
            robot.Paste(IdAmountEdit, pasted);
            const std::wstring text = TextIn(amount);
            const std::wstring unit = win32::ToWide(c.unit);
            ASSERT_GT(text.size(), 1u);
            ASSERT_LT(text.size(), win32::ToWide(pasted).size()) << "the paste was not cut";
            // "1" and whole units only.
            EXPECT_EQ((text.size() - 1) % unit.size(), 0u);
            for (std::size_t at = 1; at < text.size(); at += unit.size())
                EXPECT_EQ(text.substr(at, unit.size()), unit) << "at " << at;
        }
    });
}

} // namespace
} // namespace merniks

namespace merniks {
namespace {

// Runs a function on the thread that made it, sent from another.
class OnProgramThread {
public:
    OnProgramThread() {
        WNDCLASSW type{};
        type.lpfnWndProc = [](HWND w, UINT m, WPARAM wp, LPARAM lp) -> LRESULT {
            if (m == WM_APP) {
                (*reinterpret_cast<std::function<void()>*>(lp))();
                return 0;
            }
            return DefWindowProcW(w, m, wp, lp);
        };
        type.lpszClassName = L"merniks.test.OnProgramThread";
        RegisterClassW(&type);
        Window = CreateWindowW(type.lpszClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                               nullptr, nullptr);
    }
    ~OnProgramThread() { DestroyWindow(Window); }
    void Run(std::function<void()> f) {
        SendMessageW(Window, WM_APP, 0, reinterpret_cast<LPARAM>(&f));
    }

private:
    HWND Window;
};

// A composition committed through the input method context, as an input method commits it.
TEST(RuledEdit, InputMethodCommitsTakeOnlyDigitsIntoOpenRateFields) {
    const DWORD programThread = GetCurrentThreadId();
    OnProgramThread program;
    RunProgram([&](Robot& robot) {
        const HWND vat = Field(programThread, IdVatRateEdit);
        const auto commit = [&](const std::wstring& text) {
            program.Run([&] {
                HIMC context = ImmGetContext(vat);
                ImmSetCompositionStringW(context, SCS_SETSTR, const_cast<wchar_t*>(text.c_str()),
                                         static_cast<DWORD>(text.size() * sizeof(wchar_t)), nullptr,
                                         0);
                ImmNotifyIME(context, NI_COMPOSITIONSTR, CPS_COMPLETE, 0);
                ImmReleaseContext(vat, context);
            });
        };
        robot.Click(IdVatRateEdit);
        commit(L"5");
        EXPECT_EQ(TextIn(vat), L"20") << "a locked field took a committed digit";

        robot.Click(IdChangeRatesButton);
        Empty(robot, IdVatRateEdit);
        for (const wchar_t* refused : {L"\u00e9", L"\u00b2", L"-", L"A", L"\u0660"}) {
            SCOPED_TRACE(win32::ToUtf8(refused));
            commit(refused);
            EXPECT_EQ(TextIn(vat), L"");
        }
        commit(L"5");
        EXPECT_EQ(TextIn(vat), L"5");
        commit(L"12345678");
        EXPECT_EQ(TextIn(vat), L"512") << "a long commit is cut to what shows";
    });
}

} // namespace
} // namespace merniks
