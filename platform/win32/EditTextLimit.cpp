#include "platform/win32/EditTextLimit.h"

namespace merniks::win32 {

namespace {

bool IsEditWithoutScrolling(HWND control) {
    wchar_t className[16] = {};
    GetClassNameW(control, className, 16);
    const LONG style = GetWindowLongW(control, GWL_STYLE);
    return _wcsicmp(className, L"Edit") == 0 && (style & (ES_AUTOHSCROLL | ES_MULTILINE)) == 0;
}

} // namespace

void LimitEditsToTheirWidth(HWND dialog) {
    for (HWND control = GetWindow(dialog, GW_CHILD); control != nullptr;
         control = GetWindow(control, GW_HWNDNEXT)) {
        if (!IsEditWithoutScrolling(control))
            continue;
        RECT client{};
        GetClientRect(control, &client);
        // A character that shows takes at least one pixel; two code units each leave room for
        // characters outside the basic plane, and for a wider field later.
        const LONG width = client.right > client.left ? client.right - client.left : 0;
        SendMessageW(control, EM_SETLIMITTEXT, static_cast<WPARAM>(width) * 2 + 2, 0);
    }
}

} // namespace merniks::win32
