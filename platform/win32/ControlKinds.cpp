/*
 * Tells a push button from other controls by window class and style bits, since check boxes and
 * group boxes are Buttons too.
 */
#include "platform/win32/ControlKinds.h"

namespace merniks::win32 {

bool IsPushButton(HWND control) {
    wchar_t className[16] = {};
    GetClassNameW(control, className, 16);
    if (_wcsicmp(className, L"Button") != 0)
        return false;
    const LONG type = GetWindowLongW(control, GWL_STYLE) & BS_TYPEMASK;
    return type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON;
}

} // namespace merniks::win32
