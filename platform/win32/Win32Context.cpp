#include "platform/win32/Win32Context.h"

#include "platform/win32/ControlKinds.h"
#include "platform/win32/CopyChord.h"

namespace merniks::win32 {

bool Win32Context::DialogMessage(MSG& msg) const {
    for (HWND dialog : ModelessDialogs) {
        if (msg.hwnd != dialog && !IsChild(dialog, msg.hwnd))
            continue;
        if (OfferCopyChord(msg))
            return true;
        const bool consumed = IsDialogMessageW(dialog, &msg) != FALSE;
        // Wine workaround: Wine's dialog manager makes a push button the default only when it
        // moves the focus itself. On Windows one clicked into the focus becomes the default
        // too, as one tabbed to does, so that Enter presses it; this restores that.
        if (msg.message == WM_LBUTTONDOWN && msg.hwnd == GetFocus() && IsPushButton(msg.hwnd))
            SendMessageW(dialog, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(msg.hwnd), TRUE);
        return consumed;
    }
    return false;
}

} // namespace merniks::win32
