#pragma once

// Runs the real application under the robot; a failed robot step fails the current test.

#include "app/MyApp.h"
#include "platform/robot/Robot.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace merniks::testing {

inline ProgramRun RunProgram(const std::function<void(Robot&)>& script) {
    return RunWithRobot(
        [] {
            MyApp app;
            app.SetCmdShow(ShowNormal);
            return app.Run();
        },
        script, [](const std::string& message) { ADD_FAILURE() << "robot: " << message; });
}

} // namespace merniks::testing
