#pragma once

#include "platform/DialogManager.h"
#include "platform/KeyRule.h"

#include <optional>

class QKeyEvent;

namespace merniks::qt {

// The dialog meaning of a key press, if it has one. Modifiers that do not change what a key
// means to a dialog (a keyboard-layout group, the keypad) are ignored, and so are Shift and Ctrl
// but for Shift+Tab, which goes backwards; a key with Alt is left alone for the menu bar.
std::optional<DialogKey> ToDialogKey(const QKeyEvent& event);

// The chord in the layer's terms, for its key rules; the keypad and the layout group are no part
// of it.
KeyChord ToKeyChord(const QKeyEvent& event);

} // namespace merniks::qt
