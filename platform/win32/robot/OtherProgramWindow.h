#pragma once

#include <windows.h>

#include <atomic>
#include <thread>

namespace merniks::win32 {

// A window as another program's: on a thread of its own, so with its own input state, shown and
// made the foreground window. Closing it, as a user closes the other program, hands the
// activation back to the window below it.
class OtherProgramWindow {
public:
    OtherProgramWindow();
    ~OtherProgramWindow();
    OtherProgramWindow(const OtherProgramWindow&) = delete;
    OtherProgramWindow& operator=(const OtherProgramWindow&) = delete;

    HWND Handle() const { return Window; }
    void Close();

private:
    void Run();

    std::atomic<HWND> Window{nullptr};
    std::atomic<bool> Ready{false};
    std::thread Thread;
};

} // namespace merniks::win32
