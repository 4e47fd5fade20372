#pragma once

// The run skeleton of a robot that drives the program from a thread of its own: the program
// runs on this thread, the script beside it, and this thread's queue keeps running until the
// script is done (it may still need the program's windows to close them).

#include "platform/robot/Robot.h"

#include <atomic>
#include <functional>
#include <thread>

namespace merniks {

// runScript(programDone, run) runs the whole script on the driver thread; pumpUntil(done) runs
// this thread's queue until done holds; wake() makes a pump that waits for events look again.
template <class RunScript, class PumpUntil, class Wake>
ProgramRun RunOnDriverThread(const std::function<int()>& program, RunScript runScript,
                             PumpUntil pumpUntil, Wake wake) {
    std::atomic<bool> programDone = false;
    std::atomic<bool> scriptDone = false;
    ProgramRun run;
    std::thread driver([&] {
        runScript(programDone, run);
        scriptDone = true;
        wake();
    });
    run.ExitStatus = program();
    programDone = true;
    pumpUntil(scriptDone);
    driver.join();
    return run;
}

} // namespace merniks
