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

// Around a modal box: the control that had the focus gets it back once the box is gone. The
// box disables its owner first, which takes the focus away before anyone could note it.
class FocusKeeper {
public:
    FocusKeeper() : Focus(GetFocus()) {}
    ~FocusKeeper() {
        if (Focus == nullptr || !IsWindow(Focus) || !IsWindowEnabled(Focus))
            return;
        // Through the dialog, which then also gives it back when its frame is activated again.
        HWND dialog = GetParent(Focus);
        if (dialog != nullptr && (GetWindowLongW(Focus, GWL_STYLE) & WS_CHILD) != 0)
            SendMessageW(dialog, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(Focus), TRUE);
        else
            SetFocus(Focus);
    }
    FocusKeeper(const FocusKeeper&) = delete;
    FocusKeeper& operator=(const FocusKeeper&) = delete;

private:
    HWND Focus;
};

// Our windows, as the other peers see them.
class Win32Window {
public:
    virtual HWND Handle() const = 0;

protected:
    ~Win32Window() = default;
};

} // namespace merniks::win32
