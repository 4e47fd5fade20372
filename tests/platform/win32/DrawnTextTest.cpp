// What the form and the About box draw, not only the texts they hold: every character has a glyph
// in the font the control draws with, and a label's text fits its field. scripts/test-win32 runs
// these under a Western and a Russian code page.

#include "platform/win32/ProgramWindows.h"
#include "platform/win32/WideText.h"
#include "platform/win32/WindowTexts.h"
#include "support/ProgramRunner.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>

namespace merniks {
namespace {

using namespace testing;

bool IsLabel(HWND control) {
    const LONG type = GetWindowLongW(control, GWL_STYLE) & SS_TYPEMASK;
    return win32::ClassOf(control) == L"Static" && (type == SS_LEFT || type == SS_CENTER);
}

// Whether a label's text, wrapped at word breaks as the label wraps it, fits its field.
bool FitsField(HDC dc, HWND label, const std::wstring& text) {
    RECT field{};
    GetClientRect(label, &field);
    RECT drawn = field;
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &drawn,
              DT_CALCRECT | DT_WORDBREAK | DT_EXPANDTABS);
    return drawn.right <= field.right && drawn.bottom <= field.bottom;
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

        if (IsLabel(control) && !FitsField(dc, control, text))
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
