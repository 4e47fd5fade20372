#include "platform/win32/EditTextLimit.h"

#include "platform/FieldRule.h"

#include <algorithm>
#include <cmath>

namespace merniks::win32 {

void FitNativeEditToTheRule(HWND edit) {
    RECT client{};
    GetClientRect(edit, &client);
    const double width = client.right > client.left ? client.right - client.left : 0;
    const double room = FieldRoom(width);
    // The rule's margins, split evenly and rounded down: the control's own room is never less.
    const auto margin = static_cast<WORD>(std::max(0.0, std::floor((width - room) / 2)));
    SendMessageW(edit, EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, MAKELONG(margin, margin));
    SendMessageW(edit, EM_SETLIMITTEXT, static_cast<WPARAM>(MostThatCouldFit(room)), 0);
}

} // namespace merniks::win32
