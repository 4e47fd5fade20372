// What the form and the About box draw, not only the texts they hold: every character has a glyph
// in the font the control draws with, and the text of a label, a radio button, a check box or a
// push button fits its field. scripts/test-win32 runs these at 96 to 192 DPI, each under a
// Western and the Russian code page.

#include "platform/win32/ProgramWindows.h"
#include "platform/win32/WideText.h"
#include "platform/win32/WindowTexts.h"
#include "support/ProgramRunner.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>

namespace merniks {
namespace {

using namespace testing;

bool IsLabel(HWND control) {
    const LONG type = GetWindowLongW(control, GWL_STYLE) & SS_TYPEMASK;
    return win32::ClassOf(control) == L"Static" && (type == SS_LEFT || type == SS_CENTER);
}

// A button's field, less what the button draws beside its text: a push button's edges, or a radio
// button's or a check box's box and the gap after it. Group boxes draw their text over the frame
// and are left out.
std::optional<RECT> ButtonTextField(HDC dc, HWND button) {
    if (win32::ClassOf(button) != L"Button")
        return std::nullopt;
    RECT field{};
    GetClientRect(button, &field);
    switch (GetWindowLongW(button, GWL_STYLE) & BS_TYPEMASK) {
    case BS_PUSHBUTTON:
    case BS_DEFPUSHBUTTON:
        InflateRect(&field, -GetSystemMetrics(SM_CXEDGE), -GetSystemMetrics(SM_CYEDGE));
        return field;
    case BS_CHECKBOX:
    case BS_AUTOCHECKBOX:
    case BS_RADIOBUTTON:
    case BS_AUTORADIOBUTTON: {
        TEXTMETRICW metrics{};
        GetTextMetricsW(dc, &metrics);
        field.left += GetSystemMetrics(SM_CXMENUCHECK) + metrics.tmAveCharWidth / 2;
        return field;
    }
    default:
        return std::nullopt;
    }
}

// Whether a text fits its field: a label's wrapped at word breaks as the label wraps it, a
// button's on one line.
bool Fits(HDC dc, const RECT& field, const std::wstring& text, UINT format) {
    RECT drawn = field;
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &drawn,
              DT_CALCRECT | DT_EXPANDTABS | format);
    return drawn.right <= field.right && drawn.bottom <= field.bottom;
}

bool FitsField(HDC dc, HWND control, const std::wstring& text) {
    if (IsLabel(control)) {
        RECT field{};
        GetClientRect(control, &field);
        return Fits(dc, field, text, DT_WORDBREAK);
    }
    const std::optional<RECT> field = ButtonTextField(dc, control);
    return !field || Fits(dc, *field, text, DT_SINGLELINE);
}

// One line per fault, naming the text and the font face it was drawn in.
std::string DrawingFaults(HWND dialog) {
    std::string faults;
    HDC dc = CreateCompatibleDC(nullptr);
    for (HWND control : ChildControls(dialog)) {
        const std::wstring text = win32::TextOf(control);
        std::wstring printed = text;
        std::erase_if(printed, [](wchar_t c) { return c == L'&' || c < L' '; });
        if (printed.empty())
            continue;
        auto* font = reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0));
        const HGDIOBJ previous =
            SelectObject(dc, font != nullptr ? font : GetStockObject(SYSTEM_FONT));
        wchar_t face[LF_FACESIZE] = {};
        GetTextFaceW(dc, LF_FACESIZE, face);
        const std::string where = "«" + win32::ToUtf8(text) + "» in " + win32::ToUtf8(face) +
                                  ", charset " + std::to_string(GetTextCharset(dc));

        std::vector<WORD> glyphs(printed.size());
        const DWORD mapped = GetGlyphIndicesW(dc, printed.c_str(), static_cast<int>(printed.size()),
                                              glyphs.data(), GGI_MARK_NONEXISTING_GLYPHS);
        const auto missing = std::count(glyphs.begin(), glyphs.end(), WORD{0xFFFF});
        if (mapped == GDI_ERROR)
            faults += where + ": no glyph indices\n";
        else if (missing > 0)
            faults += where + ": " + std::to_string(missing) + " glyphs missing\n";

        if (!FitsField(dc, control, text))
            faults += where + ": does not fit its field\n";
        SelectObject(dc, previous);
    }
    DeleteDC(dc);
    return faults;
}

TEST(DrawnText, EveryTextOfTheFormAndTheAboutBoxHasItsGlyphsAndLabelsFit) {
    const DWORD programThread = GetCurrentThreadId();
    RunProgram([&](Robot& robot) {
        const ProgramWindows form = FindProgramWindows(programThread);
        ASSERT_NE(form.Form, nullptr);
        EXPECT_EQ(DrawingFaults(form.Form), "") << "the form";

        robot.ClickMenuItem(0);
        ASSERT_TRUE(robot.WaitForModalBox());
        const ProgramWindows about = FindProgramWindows(programThread);
        ASSERT_NE(about.Modal, nullptr);
        ASSERT_GT(ChildControls(about.Modal).size(), 1u);
        EXPECT_EQ(DrawingFaults(about.Modal), "") << "the About box";
        robot.AnswerModalBox("OK");
    });
}

} // namespace
} // namespace merniks
