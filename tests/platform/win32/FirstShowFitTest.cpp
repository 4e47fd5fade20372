// At first show the whole form is reachable: every control lies inside the frame's client area,
// whatever the DPI (scripts/test-win32 runs this at 96 and 144) and the frame's metrics; and
// where the frame had to grow for that, the template's margin stays right of and below them.

#include "platform/win32/ProgramWindows.h"
#include "platform/win32/WideText.h"
#include "platform/win32/WindowTexts.h"
#include "resources/Templates.h"
#include "support/ProgramRunner.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace merniks {
namespace {

using namespace testing;

TEST(FirstShow, EveryControlLiesInsideTheClientArea) {
    const DWORD programThread = GetCurrentThreadId();
    RunProgram([&](Robot&) {
        const ProgramWindows windows = FindProgramWindows(programThread);
        ASSERT_NE(windows.Form, nullptr);
        RECT area{};
        GetClientRect(windows.Frame, &area);
        std::string outside;
        LONG right = 0;
        LONG bottom = 0;
        for (HWND control : ChildControls(windows.Form)) {
            const RECT rect = RectIn(control, windows.Frame);
            right = std::max(right, rect.right);
            bottom = std::max(bottom, rect.bottom);
            if (rect.left < 0 || rect.top < 0 || rect.right > area.right ||
                rect.bottom > area.bottom)
                outside += "«" + win32::ToUtf8(win32::TextOf(control)) + "» (" +
                           std::to_string(GetDlgCtrlID(control)) + ") ends at " +
                           std::to_string(rect.right) + ", " + std::to_string(rect.bottom) + "\n";
        }
        HDC screen = GetDC(nullptr);
        const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
        ReleaseDC(nullptr, screen);
        EXPECT_EQ(outside, "") << "client area " << area.right << " x " << area.bottom << " at "
                               << dpi << " DPI";

        // The template's margin in the form's pixels; the frame's given size is 440 x 390.
        const DialogTemplate dialog = BuildMainWindowDialog();
        RECT margin{0, 0, dialog.Cx, dialog.Cy};
        for (const ControlTemplate& control : dialog.Controls) {
            margin.right = std::min(margin.right, LONG{dialog.Cx - control.X - control.Cx});
            margin.bottom = std::min(margin.bottom, LONG{dialog.Cy - control.Y - control.Cy});
        }
        MapDialogRect(windows.Form, &margin);
        RECT outer{};
        GetWindowRect(windows.Frame, &outer);
        // One pixel of rounding: each control's edge is mapped on its own.
        if (outer.right - outer.left != 440) {
            EXPECT_GE(area.right - right, margin.right - 1) << "grown wider at " << dpi << " DPI";
        }
        if (outer.bottom - outer.top != 390) {
            EXPECT_GE(area.bottom - bottom, margin.bottom - 1)
                << "grown taller at " << dpi << " DPI";
        }
    });
}

} // namespace
} // namespace merniks
