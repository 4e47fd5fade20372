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

// Where the caret of a field with the focus was, to put it back after the dialog manager gives
// the field the focus again, which selects its whole text as if it were tabbed to. The caret
// comes back at the end of what was selected, nothing selected: as with the menu bar of the
// Linux program, typing after a box or a menu goes on from there and replaces nothing.
class KeptCaret {
public:
    static KeptCaret Of(HWND focus) {
        KeptCaret kept;
        if (!IsEdit(focus))
            return kept;
        kept.Field = focus;
        SendMessageW(focus, EM_GETSEL, reinterpret_cast<WPARAM>(&kept.Start),
                     reinterpret_cast<LPARAM>(&kept.End));
        return kept;
    }

    void RestoreIfFocused() const {
        if (Field != nullptr && GetFocus() == Field)
            SendMessageW(Field, EM_SETSEL, End, End);
    }

private:
    static bool IsEdit(HWND window) {
        wchar_t name[8] = {};
        return window != nullptr && GetClassNameW(window, name, 8) > 0 &&
               CompareStringOrdinal(name, -1, L"Edit", -1, TRUE) == CSTR_EQUAL;
    }

    HWND Field = nullptr;
    DWORD Start = 0; // EM_GETSEL writes both
    DWORD End = 0;
};

// Around a modal box: the control that had the focus gets it back once the box is gone. The
// box disables its owner first, which takes the focus away before anyone could note it.
class FocusKeeper {
public:
    FocusKeeper() : Focus(GetFocus()), Caret(KeptCaret::Of(Focus)) {}
    ~FocusKeeper() {
        if (Focus == nullptr || !IsWindow(Focus) || !IsWindowEnabled(Focus))
            return;
        // Through the dialog, which then also gives it back when its frame is activated again.
        HWND dialog = GetParent(Focus);
        if (dialog != nullptr && (GetWindowLongW(Focus, GWL_STYLE) & WS_CHILD) != 0)
            SendMessageW(dialog, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(Focus), TRUE);
        else
            SetFocus(Focus);
        Caret.RestoreIfFocused();
    }
    FocusKeeper(const FocusKeeper&) = delete;
    FocusKeeper& operator=(const FocusKeeper&) = delete;

private:
    HWND Focus;
    KeptCaret Caret;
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
