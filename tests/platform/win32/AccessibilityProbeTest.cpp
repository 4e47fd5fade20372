// What an MSAA client, as a screen reader is, gets from the program's windows: each control's name
// and role from the layer's model (rate fields named by their own labels, results by column and
// row), the form unnamed inside the titled frame, after Calculate an event on an object whose name
// is what to say, and the About box named by its caption and described by its text: probed from
// another thread, as a reader in another process would.

#include "platform/robot/Waiting.h"
#include "platform/win32/ProgramWindows.h"
#include "platform/win32/WideText.h"
#include "resources/ControlIds.h"
#include "support/ProgramRunner.h"

#include "../../form/FormRobot.h"

#include <gtest/gtest.h>
#include <oleacc.h>

#include <string>

namespace merniks {
namespace {

using namespace testing;

struct Probed {
    std::string Name;
    LONG Role = 0;
    std::string Description;
};

Probed Probe(HWND window) {
    Probed probed;
    IAccessible* object = nullptr;
    if (FAILED(AccessibleObjectFromWindow(window, OBJID_CLIENT, __uuidof(IAccessible),
                                          reinterpret_cast<void**>(&object))) ||
        object == nullptr) {
        probed.Name = "<no object>";
        return probed;
    }
    VARIANT self{};
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    BSTR text = nullptr;
    if (SUCCEEDED(object->get_accName(self, &text)) && text != nullptr)
        probed.Name = win32::ToUtf8(text);
    SysFreeString(text);
    text = nullptr;
    if (SUCCEEDED(object->get_accDescription(self, &text)) && text != nullptr)
        probed.Description = win32::ToUtf8(text);
    SysFreeString(text);
    VARIANT role{};
    if (SUCCEEDED(object->get_accRole(self, &role)) && role.vt == VT_I4)
        probed.Role = role.lVal;
    object->Release();
    return probed;
}

// Live-region changes that reach this thread's hook, while it waits for them.
struct Announcements {
    std::vector<HWND> Windows;
};
thread_local Announcements* Received = nullptr;

void CALLBACK OnLiveRegionChanged(HWINEVENTHOOK, DWORD, HWND window, LONG object, LONG child, DWORD,
                                  DWORD) {
    if (Received != nullptr && object == OBJID_CLIENT && child == CHILDID_SELF)
        Received->Windows.push_back(window);
}

TEST(Accessibility, ReadersGetNamesRolesAndTheAnnouncementAfterCalculate) {
    const DWORD programThread = GetCurrentThreadId();
    RunProgram([&](Robot& robot) {
        CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
        const ProgramWindows windows = FindProgramWindows(programThread);
        ASSERT_NE(windows.Form, nullptr);
        const struct {
            int Id;
            const char* Name;
            LONG Role;
        } expected[]{
            {IdAmountEdit, "Введите сумму", ROLE_SYSTEM_TEXT},
            {IdVatRateEdit, "Ставка НДС, %", ROLE_SYSTEM_TEXT},
            {IdSalesTaxRateEdit, "Ставка НП, %", ROLE_SYSTEM_TEXT},
            {IdDirectVat, "Обычный, НДС", ROLE_SYSTEM_STATICTEXT},
            {IdReverseSalesTax, "Обратный, НП", ROLE_SYSTEM_STATICTEXT},
            {IdMixedRadio, "Смешанный", ROLE_SYSTEM_RADIOBUTTON},
            {IdVatCheck, "НДС", ROLE_SYSTEM_CHECKBUTTON},
            {IdCalculateButton, "Посчитать", ROLE_SYSTEM_PUSHBUTTON},
            {IdDirectGroup, "Обычный", ROLE_SYSTEM_GROUPING},
        };
        for (const auto& control : expected) {
            const Probed probed = Probe(GetDlgItem(windows.Form, control.Id));
            EXPECT_EQ(probed.Name, control.Name) << control.Id;
            EXPECT_EQ(probed.Role, control.Role) << control.Name;
        }
        EXPECT_EQ(Probe(GetDlgItem(windows.Form, IdVatCheck)).Description, "С учетом");
        // The frame's title names the window; the form inside it has no name of its own, nor
        // the caption its template carries.
        const Probed form = Probe(windows.Form);
        EXPECT_EQ(form.Name, "");
        EXPECT_EQ(form.Role, ROLE_SYSTEM_CLIENT);

        Announcements announcements;
        Received = &announcements;
        HWINEVENTHOOK hook =
            SetWinEventHook(EVENT_OBJECT_LIVEREGIONCHANGED, EVENT_OBJECT_LIVEREGIONCHANGED, nullptr,
                            OnLiveRegionChanged, 0, 0, WINEVENT_OUTOFCONTEXT);
        ASSERT_NE(hook, nullptr);
        Calculate(robot, "100");
        // Out-of-context events come through this thread's messages.
        const ULONGLONG until =
            GetTickCount64() + 1000 * static_cast<ULONGLONG>(RobotStepLimit().count());
        while (announcements.Windows.empty() && GetTickCount64() < until) {
            MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
            MSG msg;
            while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
                DispatchMessageW(&msg);
        }
        UnhookWinEvent(hook);
        Received = nullptr;
        ASSERT_EQ(announcements.Windows.size(), 1u);
        EXPECT_EQ(Probe(announcements.Windows.front())
                      .Name.rfind("Обычный: Сумма 100.00, НДС 20.00, НП 6.00, ИТОГО 126.00.", 0),
                  0u)
            << Probe(announcements.Windows.front()).Name;

        // The About box: a dialog named by its caption, described by its text.
        robot.ClickMenuItem(0);
        ASSERT_TRUE(robot.WaitForModalBox());
        const Probed about = Probe(FindProgramWindows(programThread).Modal);
        EXPECT_EQ(about.Name, "О программе");
        EXPECT_EQ(about.Role, ROLE_SYSTEM_DIALOG);
        EXPECT_EQ(about.Description.rfind("Мерникс 2.0", 0), 0u) << about.Description;
        robot.AnswerModalBox("OK");
        CoUninitialize();
    });
}

} // namespace
} // namespace merniks
