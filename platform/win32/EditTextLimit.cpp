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
    // The rule's margins, split evenly and rounded down; where the control keeps an inset of its
    // own besides (Wine's is a pixel on each side), the right margin and then the left give way,
    // so that the control's room is never less than the rule's.
    int left = static_cast<int>(std::max(0.0, std::floor((width - room) / 2)));
    int right = left;
    for (int tries = 0; tries < 2; ++tries) {
        SendMessageW(edit, EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, MAKELONG(left, right));
        RECT format{};
        SendMessageW(edit, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&format));
        const int shortBy = static_cast<int>(std::ceil(room - (format.right - format.left)));
        if (shortBy <= 0)
            break;
        const int fromRight = std::min(right, shortBy);
        right -= fromRight;
        left = std::max(0, left - (shortBy - fromRight));
    }
    SendMessageW(edit, EM_SETLIMITTEXT, static_cast<WPARAM>(MostThatCouldFit(room)), 0);
}

} // namespace merniks::win32
