#pragma once

// What a window says of itself, as the robot and the tests read it.

#include <windows.h>

#include <string>

namespace merniks::win32 {

std::wstring ClassOf(HWND window);
std::wstring TextOf(HWND window);

} // namespace merniks::win32
