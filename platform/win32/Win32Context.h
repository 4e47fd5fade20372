#pragma once

#include "platform/win32/ExceptionBarrier.h"

#include <windows.h>

#include <algorithm>
#include <vector>

namespace merniks::win32 {

// What the backend's windows share: the module their resources come from, the modeless
// dialogs whose keyboard handling the message loop runs, and the barrier at their procedures.
struct Win32Context {
    HINSTANCE Instance = nullptr;
    std::vector<HWND> ModelessDialogs;
    ExceptionBarrier Barrier;

    void AddModeless(HWND dialog) { ModelessDialogs.push_back(dialog); }
    void RemoveModeless(HWND dialog) { std::erase(ModelessDialogs, dialog); }

    // Offers a queued message to the dialog it is addressed to, if any; true if consumed.
    bool DialogMessage(MSG& msg) const;
};

} // namespace merniks::win32

namespace merniks {

// Our windows, as the other peers see them.
class NativeWindow {
public:
    virtual HWND Handle() const = 0;

protected:
    ~NativeWindow() = default;
};

} // namespace merniks
