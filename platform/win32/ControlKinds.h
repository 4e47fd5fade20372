#pragma once

#include <windows.h>

namespace merniks::win32 {

// A push button, default or not: the one kind of button whose click is a command.
bool IsPushButton(HWND control);

} // namespace merniks::win32
