// Closing a modal box gives the focus straight back to the control that had it: a screen reader
// hears that control once, not the frame, the form and the first button on the way.

#include "form/FormRobot.h"
#include "platform/win32/ProgramWindows.h"
#include "resources/ControlIds.h"
#include "support/ProgramRunner.h"

#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

namespace merniks {
namespace {

using namespace testing;

// The windows the program's thread gave the focus to, as a hook on that thread sees them.
struct FocusLog {
    std::mutex Lock;
    std::vector<HWND> Taken;
};

FocusLog& Log() {
    static FocusLog log;
    return log;
}

LRESULT CALLBACK NoteFocus(int code, WPARAM wParam, LPARAM lParam) {
    const auto* sent = reinterpret_cast<const CWPSTRUCT*>(lParam);
    if (code == HC_ACTION && sent->message == WM_SETFOCUS) {
        const std::lock_guard lock(Log().Lock);
        Log().Taken.push_back(sent->hwnd);
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

// The frame, the form or one of its controls; empty for the box, which takes the focus itself as
// it ends.
std::string Describe(HWND window, const ProgramWindows& windows) {
    if (window == windows.Frame)
        return "the frame";
    if (window == windows.Form)
        return "the form";
    if (GetParent(window) == windows.Form)
        return "control " + std::to_string(GetDlgCtrlID(window));
    return {};
}

TEST(ModalBoxFocus, TheRefusalClosedGivesTheFocusStraightBackToTheButton) {
    const DWORD programThread = GetCurrentThreadId();
    RunProgram([&](Robot& robot) {
        robot.Click(IdChangeRatesButton);
        Retype(robot, IdVatRateEdit, "60");
        Retype(robot, IdSalesTaxRateEdit, "40");
        robot.Click(IdChangeRatesButton);
        ASSERT_TRUE(robot.WaitForModalBox().has_value());
        const ProgramWindows windows = FindProgramWindows(programThread);
        Log().Taken.clear();
        HHOOK hook = SetWindowsHookExW(WH_CALLWNDPROC, NoteFocus, nullptr, programThread);
        ASSERT_NE(hook, nullptr);
        robot.AnswerModalBox("OK");
        UnhookWindowsHookEx(hook);
        std::vector<std::string> taken;
        {
            const std::lock_guard lock(Log().Lock);
            for (HWND window : Log().Taken)
                if (const std::string what = Describe(window, windows); !what.empty())
                    taken.push_back(what);
        }
        EXPECT_EQ(taken,
                  std::vector<std::string>{"control " + std::to_string(IdChangeRatesButton)});
        EXPECT_EQ(robot.FocusedId(), IdChangeRatesButton);
    });
}

} // namespace
} // namespace merniks
