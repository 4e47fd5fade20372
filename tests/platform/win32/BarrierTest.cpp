// An exception thrown by a handler never unwinds through the system's frames: the loop that is
// running ends and the exception comes out of the call that ran it. A form that cannot be built
// says so in a message box.

#include "platform/Backend.h"
#include "platform/LayerTexts.h"
#include "platform/TApplication.h"
#include "platform/robot/Waiting.h"
#include "platform/win32/ProgramWindows.h"
#include "platform/win32/WideText.h"
#include "platform/win32/WindowTexts.h"
#include "resources/ControlIds.h"
#include "resources/ProgramResources.h"
#include "resources/Templates.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace merniks {
namespace {

using namespace testing;

struct HandlerFault : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class ThrowingEvents final : public WindowEvents {
public:
    void OnCommand(int id) override { throw HandlerFault("command " + std::to_string(id)); }
    void OnCloseRequest() override { throw HandlerFault("close"); }
};

class NoEvents final : public WindowEvents {
public:
    void OnCommand(int) override {}
    void OnCloseRequest() override {}
};

// The message of the exception `run` throws; empty when it throws none or another type.
template <class Run> std::string FaultFrom(Run&& run) {
    try {
        run();
    } catch (const HandlerFault& fault) {
        return fault.what();
    }
    return {};
}

TEST(ExceptionBarrier, AThrowingPostedTaskEndsTheLoopWithItsException) {
    const auto backend = CreateBackend(ProgramResources());
    backend->Post([] { throw HandlerFault("posted"); });
    EXPECT_EQ(FaultFrom([&] { backend->RunMessageLoop(); }), "posted");
}

TEST(ExceptionBarrier, AThrowingFrameHandlerEndsTheLoopWithItsException) {
    const auto backend = CreateBackend(ProgramResources());
    ThrowingEvents events;
    FrameAttributes attributes;
    attributes.Title = "Мерникс";
    const auto frame = backend->CreateFrame(events, attributes);
    ASSERT_NE(frame, nullptr);
    frame->Show();
    HWND window = FindProgramWindows(GetCurrentThreadId()).Frame;
    ASSERT_NE(window, nullptr);
    PostMessageW(window, WM_COMMAND, 202, 0);
    EXPECT_EQ(FaultFrom([&] { backend->RunMessageLoop(); }), "command 202");
}

TEST(ExceptionBarrier, AThrowingModalBoxHandlerEndsTheBoxWithItsException) {
    const auto backend = CreateBackend(ProgramResources());
    ThrowingEvents events;
    const DialogTemplate* about = ProgramResources().FindDialog(AboutTemplate);
    ASSERT_NE(about, nullptr);
    const auto box = backend->CreateModalDialog(events, *about, nullptr);
    // Runs inside the box's own loop.
    backend->Post([] {
        HWND open = FindProgramWindows(GetCurrentThreadId()).Modal;
        if (open != nullptr)
            PostMessageW(open, WM_CLOSE, 0, 0);
    });
    EXPECT_EQ(FaultFrom([&] { box->RunModal(); }), "close");
}

// A program whose form's window cannot be made: the backend refuses its template.
class BrokenFormApp final : public TApplication {
public:
    explicit BrokenFormApp(const ResourceModule& module)
        : TApplication("broken-form-test", module) {}

protected:
    void InitMainWindow() override {
        SetMainWindow(std::make_unique<TFrameWindow>(
            nullptr, "Мерникс 2.0", std::make_unique<TDialog>(nullptr, ResourceId{"Broken"})));
    }
};

TEST(StartFailure, AFormThatCannotBeBuiltIsReportedInAMessageBoxAndTheProgramFails) {
    std::vector<DialogTemplate> dialogs;
    dialogs.push_back({"Broken", 0, 0, 10, 10, "MS Sans Serif", 8, "", 0, {}});
    const ResourceModule module(std::move(dialogs), {}, {}, BuildLayerStrings());

    const DWORD programThread = GetCurrentThreadId();
    std::string caption;
    std::string text;
    // Until the box is open, within the robot's step limit; without a box there is nothing to
    // answer and the check below fails.
    std::thread answer([&] {
        HWND box = nullptr;
        if (!WaitUntil([&] { return (box = FindProgramWindows(programThread).Modal) != nullptr; },
                       RobotStepLimit()))
            return;
        caption = win32::ToUtf8(win32::TextOf(box));
        for (HWND control : ChildControls(box))
            if (win32::ClassOf(control) == L"Static")
                text += win32::ToUtf8(win32::TextOf(control));
        PostMessageW(box, WM_COMMAND, IDOK, 0);
    });
    BrokenFormApp app(module);
    EXPECT_NE(app.Run(), 0);
    answer.join();
    EXPECT_EQ(caption, "Мерникс 2.0");
    EXPECT_NE(text.find(std::string(module.FindString(NoFormText))), std::string::npos) << text;
    EXPECT_FALSE(text.empty());
}

} // namespace
} // namespace merniks
