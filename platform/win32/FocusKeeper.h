#pragma once

#include <windows.h>

namespace merniks::win32 {

// Around a modal box: the dialog whose control has the focus is left for the box, and comes
// back once the box is gone. The box disables its owner first, which takes the focus away
// before anyone could note it.
class FocusKeeper {
public:
    FocusKeeper();
    ~FocusKeeper();
    FocusKeeper(const FocusKeeper&) = delete;
    FocusKeeper& operator=(const FocusKeeper&) = delete;

private:
    HWND Dialog;
};

} // namespace merniks::win32
