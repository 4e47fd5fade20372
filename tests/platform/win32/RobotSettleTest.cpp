// A robot's action is over once the program has handled its input and everything that input
// queued in turn, however many rounds through the queue that takes: a menu's keyboard path goes
// through four, and a posted task may post the next.

#include "platform/Backend.h"
#include "platform/robot/Robot.h"
#include "resources/ControlIds.h"
#include "resources/ProgramResources.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>

namespace merniks {
namespace {

// A command starts a chain of posted tasks, each posting the next; the last one notes the end.
class ChainEvents final : public WindowEvents {
public:
    ChainEvents(Backend& backend, std::atomic<bool>& done) : TheBackend(backend), Done(done) {}

    void OnCommand(int) override { Next(Rounds); }
    void OnCloseRequest() override { TheBackend.Quit(0); }

    // Many more rounds than the program takes for one look at the queue.
    static constexpr int Rounds = 2000;

private:
    void Next(int left) {
        if (left == 0) {
            Done = true;
            return;
        }
        TheBackend.Post([this, left] { Next(left - 1); });
    }

    Backend& TheBackend;
    std::atomic<bool>& Done;
};

TEST(Robot, AnActionEndsOnceEveryRoundItQueuedHasRun) {
    std::atomic<bool> done = false;
    RunWithRobot(
        [&] {
            const auto backend = CreateBackend(ProgramResources());
            ChainEvents events(*backend, done);
            FrameAttributes attributes;
            attributes.Title = "chain";
            attributes.Menu = ProgramResources().FindMenu(MainMenu);
            const auto frame = backend->CreateFrame(events, attributes);
            const auto form =
                frame->CreateClient(events, *ProgramResources().FindDialog(MainWindowTemplate));
            form->Show();
            frame->Show();
            return backend->RunMessageLoop();
        },
        [&](Robot& robot) {
            robot.ClickMenuItem(0);
            EXPECT_TRUE(done) << "the action ended before the " << ChainEvents::Rounds
                              << " posted rounds had run";
        },
        [](const std::string& message) { ADD_FAILURE() << "robot: " << message; });
}

} // namespace
} // namespace merniks
