#pragma once

// What every backend's robot does the same way: run the script, report failures, wait for a
// condition within the step limit, perform a user action and wait for the program to handle it,
// and end a run once the script is done.

#include "platform/robot/Robot.h"
#include "platform/robot/Waiting.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace merniks {

class RobotBase : public Robot {
public:
    RobotBase(const RobotFailure& failure, const std::atomic<bool>& programDone)
        : Failure(failure), ProgramDone(programDone), StepLimit(RobotStepLimit()) {}

    void Fail(const std::string& message) { Failure(message); }

    // The whole run on the robot's side: from the main window's first show to its end.
    void RunScript(const std::function<void(Robot&)>& script, ProgramRun& run) {
        WaitForMainWindow();
        script(*this);
        run.Ended = FinishRun();
    }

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
    std::vector<int> SwitchAwayAndBack() override {
        Fail("SwitchAwayAndBack(): not supported on this backend");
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
    // Which modal box is open, told apart from any other: 0 when none is.
    using ModalIdentity = std::uintptr_t;

    // Performs a user action: post() queues its input. Returns once the program is idle again,
    // or once the action opened a modal box, which keeps it waiting.
    template <class F> void Act(F post) {
        const ModalIdentity before = OpenModal();
        post();
        Settle(before);
    }

    // False, and a failure, when the active window has no such control.
    bool HaveControl(int id) {
        if (HasControl(id))
            return true;
        NoControl(id);
        return false;
    }
    void NoControl(int id) { Fail("no control " + std::to_string(id) + " in the active window"); }

    // Until the main window is up, or the program ended first.
    virtual void WaitForMainWindow() = 0;
    virtual ModalIdentity OpenModal() = 0;
    // Queues a mark behind everything the program has queued; LastMarkPassed() tells the
    // highest one its loop has reached, and IdleAtLastMark(round) whether the program had
    // nothing left to do when it reached it, the round-th mark of this action.
    virtual void PostMark(std::uint64_t mark) = 0;
    virtual std::uint64_t LastMarkPassed() = 0;
    virtual bool IdleAtLastMark(int round) = 0;
    virtual bool HasControl(int id) = 0;
    // The open modal box closes as its close button would close it.
    virtual void CloseModalBox() = 0;
    // The message loop ends with a failure status, whatever it is waiting for.
    virtual void ForceQuit() = 0;

    const RobotFailure& Failure;
    const std::atomic<bool>& ProgramDone;
    const std::chrono::seconds StepLimit;

private:
    // Waits until the program has handled what is queued and everything that queued in turn,
    // however many rounds that takes (a menu's keyboard path posts a key, then a character, then
    // the command), or until a modal box that was not open before is open. A mark behind the
    // queue tells: once the program's loop reaches one with nothing queued behind it, it is idle.
    bool Settle(ModalIdentity before) {
        int round = 1;
        std::uint64_t mark = ++MarksPosted;
        PostMark(mark);
        return WaitFor(
            [&] {
                if (ProgramDone)
                    return true;
                if (LastMarkPassed() >= mark) {
                    if (IdleAtLastMark(round))
                        return true;
                    ++round;
                    mark = ++MarksPosted;
                    PostMark(mark);
                }
                const ModalIdentity modal = OpenModal();
                return modal != 0 && modal != before;
            },
            "the action to finish");
    }

    std::uint64_t MarksPosted = 0;
};

} // namespace merniks
