#pragma once

// Runs the real application under the robot; a failed robot step fails the current test.

#include "app/MyApp.h"
#include "platform/robot/Robot.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

namespace merniks {

// Failures show sizes and rectangles as numbers, not as bytes.
inline void PrintTo(const Size& size, std::ostream* out) {
    *out << size.Width << "x" << size.Height;
}
inline void PrintTo(const Rect& rect, std::ostream* out) {
    *out << rect.Width << "x" << rect.Height << " at (" << rect.X << ", " << rect.Y << ")";
}

} // namespace merniks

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
