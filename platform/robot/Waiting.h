#pragma once

// How the robots wait: for a condition, asking again every few milliseconds, up to a step limit.

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

namespace merniks {

#if defined(__EMSCRIPTEN__)
// In the page the program and the robot share one thread: waiting gives the program its turn.
void RobotYieldToProgram();
#endif

// How long one step may take before a robot calls it a hang. Slow runs (valgrind, a loaded
// machine) raise it with MERNIKS_ROBOT_STEP_LIMIT, in seconds.
inline std::chrono::seconds RobotStepLimit() {
    using namespace std::chrono_literals;
    const char* text = std::getenv("MERNIKS_ROBOT_STEP_LIMIT");
    if (text == nullptr)
        return 30s;
    char* end = nullptr;
    const long seconds = std::strtol(text, &end, 10);
    return end != text && *end == '\0' && seconds > 0 ? std::chrono::seconds(seconds) : 30s;
}

// True once cond() holds; false when the limit ran out first.
template <class Condition>
bool WaitUntil(Condition cond, std::chrono::steady_clock::duration limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!cond()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
#if defined(__EMSCRIPTEN__)
        RobotYieldToProgram();
#else
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
#endif
    }
    return true;
}

} // namespace merniks
