// Writes the README's pictures of the real window into the folder given as the one argument.

#include "FormRobot.h"
#include "app/MyApp.h"

#include <iostream>
#include <optional>
#include <string>

using namespace merniks;

// Returns 2 for a wrong argument count, 1 when the robot reported a failure or a picture was not
// saved, and 0 otherwise.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: form_screenshots FOLDER\n";
        return 2;
    }
    const std::string folder = argv[1];
    bool ok = true;
    // Both runs share this callback and the flag, so a failure in the first run still decides the
    // exit code after the second.
    const RobotFailure failure = [&](const std::string& message) {
        std::cerr << "robot: " << message << '\n';
        ok = false;
    };
    // Builds a new MyApp on each call, so the second picture does not start from the first run's
    // object.
    const auto program = [] {
        MyApp app;
        app.SetCmdShow(ShowNormal);
        return app.Run();
    };

    RunWithRobot(
        program,
        [&](Robot& robot) {
            merniks::testing::Calculate(robot, "100");
            // The save stands before "&& ok" so that it is attempted even after an earlier
            // failure, without clearing that failure.
            ok = robot.SaveScreenshot(folder + "/form-mixed-100.png") && ok;
        },
        failure);

    RunWithRobot(
        program,
        [&](Robot& robot) {
            robot.Click(IdChangeRatesButton);
            merniks::testing::Retype(robot, IdVatRateEdit, "60");
            merniks::testing::Retype(robot, IdSalesTaxRateEdit, "40");
            robot.Click(IdChangeRatesButton);
            if (!robot.WaitForModalBox())
                return;
            ok = robot.SaveScreenshot(folder + "/rate-refused.png") && ok;
            robot.AnswerModalBox("OK");
        },
        failure);

    if (!ok)
        std::cerr << "screenshots not written\n";
    return ok ? 0 : 1;
}
