#include "platform/win32/FocusKeeper.h"

#include "platform/win32/Win32Dialog.h"

namespace merniks::win32 {

namespace {

HWND DialogOf(HWND focus) {
    if (focus == nullptr || (GetWindowLongW(focus, GWL_STYLE) & WS_CHILD) == 0)
        return nullptr;
    return GetParent(focus);
}

} // namespace

FocusKeeper::FocusKeeper() : Dialog(DialogOf(GetFocus())) {
    if (Win32DialogPeer* peer = Win32DialogPeer::Of(Dialog))
        peer->Leaving(true);
}

// The window may be gone with the box, and its peer with it.
FocusKeeper::~FocusKeeper() {
    if (Dialog == nullptr || !IsWindow(Dialog))
        return;
    if (Win32DialogPeer* peer = Win32DialogPeer::Of(Dialog)) {
        peer->ComingBack();
        peer->BoxClosed();
    }
}

} // namespace merniks::win32
