#pragma once

#include "platform/DialogManager.h"

#include <optional>

class QKeyEvent;

namespace merniks::qt {

// The dialog meaning of a key press, if it has one. Modifiers that do not change what a key
// means to a dialog (a keyboard-layout group, the keypad) are ignored, and so are Shift and Ctrl
// but for Shift+Tab, which goes backwards; a key with Alt is left alone for the menu bar.
std::optional<DialogKey> ToDialogKey(const QKeyEvent& event);

} // namespace merniks::qt
