#pragma once

#include <windows.h>

namespace merniks::win32 {

// Makes a single-line edit that does not scroll carry out the layer's fit rule and nothing of its
// own: its margins leave it at least the room the rule gives, so that it never drops what the
// rule let in, and its text limit is the most that could ever fit that room, so that a long
// paste is cut before the control lays it out. Text the program sets is not limited.
void FitNativeEditToTheRule(HWND edit);

} // namespace merniks::win32
