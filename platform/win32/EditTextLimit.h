#pragma once

#include <windows.h>

namespace merniks::win32 {

// Gives every single-line edit of the dialog that does not scroll a text limit of what could
// ever show in it, so that a long paste is cut before the control lays it out, which it does
// once for every character it drops. Text the program sets is not limited.
void LimitEditsToTheirWidth(HWND dialog);

} // namespace merniks::win32
