#pragma once

// What every backend's robot does the same way: report failures, wait for a condition within the
// step limit, and end a run once the script is done.

#include "platform/robot/Robot.h"
#include "platform/robot/Waiting.h"

#include <atomic>
#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace merniks {

class RobotBase : public Robot {
public:
    RobotBase(const RobotFailure& failure, const std::atomic<bool>& programDone)
        : Failure(failure), ProgramDone(programDone), StepLimit(RobotStepLimit()) {}

    void Fail(const std::string& message) { Failure(message); }

    void TypeText(int id, std::string_view utf8) final {
        Click(id);
        PressKey(Key::End, false);
        TypeKeys(utf8);
    }

    // A backend's robot answers this from its own control; until it does, a test that asks fails.
    bool ShowsAllItsText(int id) override {
        Fail("ShowsAllItsText(" + std::to_string(id) + "): not supported on this backend");
        return false;
    }
    std::string ToolTip(int id) override {
        Fail("ToolTip(" + std::to_string(id) + "): not supported on this backend");
        return {};
    }
    std::string ClipboardText() override {
        Fail("ClipboardText(): not supported on this backend");
        return {};
    }

    // Waits until cond() holds, asking again every few milliseconds, up to the step limit.
    template <class F> bool WaitFor(F cond, const std::string& what) {
        if (WaitUntil(cond, StepLimit))
            return true;
        Fail("timed out waiting for " + what);
        return false;
    }

    // After the script: an open box is a failure; a program still running is closed. True when
    // the program had ended, or was ending, by itself.
    bool FinishRun() {
        if (ProgramDone)
            return true;
        const bool endingByItself = !IsRunning();
        if (!endingByItself) {
            if (const std::optional<ModalBox> box = ModalBoxOpen()) {
                Fail("a modal box was left open: \"" + box->Caption + "\": " + box->Text);
                CloseModalBox();
            }
            CloseMainWindow();
        }
        if (!WaitFor([&] { return ProgramDone.load(); }, "the program to end"))
            ForceQuit();
        return endingByItself;
    }

protected:
    // The open modal box closes as its close button would close it.
    virtual void CloseModalBox() = 0;
    // The message loop ends with a failure status, whatever it is waiting for.
    virtual void ForceQuit() = 0;

    const RobotFailure& Failure;
    const std::atomic<bool>& ProgramDone;
    const std::chrono::seconds StepLimit;
};

} // namespace merniks
