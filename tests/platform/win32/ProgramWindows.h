#pragma once

// The program's native windows, found from the robot's thread by the thread that runs it.

#include <windows.h>

#include <string>
#include <vector>

namespace merniks::testing {

struct ProgramWindows {
    HWND Frame = nullptr;
    HWND Form = nullptr;
    HWND Modal = nullptr; // an open modal box, if any
};

ProgramWindows FindProgramWindows(DWORD thread);
std::vector<HWND> ChildControls(HWND dialog);

// A window's rectangle in the client coordinates of another.
RECT RectIn(HWND window, HWND reference);

} // namespace merniks::testing
