#include "platform/qt/DialogKeys.h"

#include <QKeyEvent>

namespace merniks::qt {

std::optional<DialogKey> ToDialogKey(const QKeyEvent& event) {
    const Qt::KeyboardModifiers mods =
        event.modifiers() & ~(Qt::KeypadModifier | Qt::GroupSwitchModifier);
    // Meta is refused like Alt, so Alt+Left yields nothing while Ctrl+Left still yields Left.
    if ((mods & (Qt::AltModifier | Qt::MetaModifier)) != 0)
        return std::nullopt;
    switch (event.key()) {
    case Qt::Key_Backtab:
        return DialogKey::BackTab;
    case Qt::Key_Tab:
        // Shift+Tab usually arrives as Key_Backtab, but may come as Key_Tab with Shift held.
        return (mods & Qt::ShiftModifier) != 0 ? DialogKey::BackTab : DialogKey::Tab;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return DialogKey::Enter;
    case Qt::Key_Escape:
        return DialogKey::Escape;
    case Qt::Key_Left:
        return DialogKey::Left;
    case Qt::Key_Right:
        return DialogKey::Right;
    case Qt::Key_Up:
        return DialogKey::Up;
    case Qt::Key_Down:
        return DialogKey::Down;
    default:
        return std::nullopt;
    }
}

KeyChord ToKeyChord(const QKeyEvent& event) {
    const Qt::KeyboardModifiers mods = event.modifiers();
    const ChordKey key = event.key() == Qt::Key_C        ? ChordKey::C
                         : event.key() == Qt::Key_Insert ? ChordKey::Insert
                                                         : ChordKey::Other;
    return {key, mods.testFlag(Qt::ControlModifier), mods.testFlag(Qt::ShiftModifier),
            mods.testFlag(Qt::AltModifier), mods.testFlag(Qt::MetaModifier)};
}

} // namespace merniks::qt
