// At first show the whole form is reachable: every control lies inside the frame's client area,
// whatever the DPI (scripts/test-win32 runs this at 96 and 144) and the frame's metrics.

#include "platform/win32/ProgramWindows.h"
#include "platform/win32/WideText.h"
#include "platform/win32/WindowTexts.h"
#include "support/ProgramRunner.h"

#include <gtest/gtest.h>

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
        for (HWND control : ChildControls(windows.Form)) {
            const RECT rect = RectIn(control, windows.Frame);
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
    });
}

} // namespace
} // namespace merniks
