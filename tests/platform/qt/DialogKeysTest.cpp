// Which key presses the form treats as dialog keys, whatever the keyboard layout.

#include "platform/qt/DialogKeys.h"

#include <QInputDevice>
#include <QKeyEvent>

#include <gtest/gtest.h>

#include <optional>

namespace merniks {
namespace {

// Each event comes from a keyboard of the test's own: without an application Qt would make one
// that nothing frees.
QKeyEvent Press(const QInputDevice& keyboard, Qt::Key key, Qt::KeyboardModifiers modifiers) {
    // The event keeps only a pointer to the keyboard, so the device must outlive the returned
    // event.
    return QKeyEvent(QEvent::KeyPress, key, modifiers, 0, 0, 0, QString(), false, 1, &keyboard);
}

struct KeyCase {
    Qt::Key Key;
    Qt::KeyboardModifiers Modifiers;
    // An empty value means the press must not be taken as a dialog key; it equals only an empty
    // result, so no DialogKey value can pass for it.
    std::optional<DialogKey> Expected;
};

TEST(DialogKeys, LayoutGroupAndKeypadDoNotChangeADialogKey) {
    // This bit tells of a switched layout group, not of a chord, so adding it to a key must leave
    // the result as it is.
    const Qt::KeyboardModifiers group = Qt::GroupSwitchModifier;
    // The main key sends Key_Return and the keypad's sends Key_Enter; both must give Enter.
    // Shift+Tab may arrive as Key_Backtab, as here, or as Key_Tab with Shift, which the next test
    // covers.
    const KeyCase cases[] = {
        {Qt::Key_Tab, group, DialogKey::Tab},
        {Qt::Key_Backtab, group | Qt::ShiftModifier, DialogKey::BackTab},
        {Qt::Key_Return, group, DialogKey::Enter},
        {Qt::Key_Enter, Qt::KeypadModifier | group, DialogKey::Enter},
        {Qt::Key_Escape, group, DialogKey::Escape},
        {Qt::Key_Left, group, DialogKey::Left},
        {Qt::Key_Right, group, DialogKey::Right},
        {Qt::Key_Up, Qt::KeypadModifier, DialogKey::Up},
        {Qt::Key_Down, group | Qt::KeypadModifier, DialogKey::Down},
    };
    const QInputDevice keyboard(QStringLiteral("keyboard"), 1, QInputDevice::DeviceType::Keyboard);
    for (const KeyCase& c : cases) {
        // A mismatch doesn't stop the loop, so one run reports every failing key.
        EXPECT_EQ(qt::ToDialogKey(Press(keyboard, c.Key, c.Modifiers)), c.Expected)
            << "key " << c.Key;
    }
}

TEST(DialogKeys, ShiftAndCtrlKeepTheKeysMeaningButAltLeavesItToTheMenu) {
    // Shift alone turns Tab into BackTab, and Ctrl beside it changes nothing. Alt+Escape with the
    // group bit gives no key: ignoring the group must not hide the Alt.
    const KeyCase cases[] = {
        {Qt::Key_Return, Qt::ShiftModifier, DialogKey::Enter},
        {Qt::Key_Return, Qt::ControlModifier, DialogKey::Enter},
        {Qt::Key_Escape, Qt::ShiftModifier, DialogKey::Escape},
        {Qt::Key_Tab, Qt::ControlModifier, DialogKey::Tab},
        {Qt::Key_Tab, Qt::ShiftModifier, DialogKey::BackTab},
        {Qt::Key_Tab, Qt::ControlModifier | Qt::ShiftModifier, DialogKey::BackTab},
        {Qt::Key_Return, Qt::AltModifier, std::nullopt},
        {Qt::Key_Escape, Qt::AltModifier | Qt::GroupSwitchModifier, std::nullopt},
        {Qt::Key_Tab, Qt::MetaModifier, std::nullopt},
        {Qt::Key_A, Qt::NoModifier, std::nullopt},
        {Qt::Key_Space, Qt::GroupSwitchModifier, std::nullopt},
    };
    const QInputDevice keyboard(QStringLiteral("keyboard"), 1, QInputDevice::DeviceType::Keyboard);
    for (const KeyCase& c : cases) {
        // Return and Tab come up under several modifiers, so the key alone would not tell which
        // case failed.
        EXPECT_EQ(qt::ToDialogKey(Press(keyboard, c.Key, c.Modifiers)), c.Expected)
            << "key " << c.Key << " modifiers " << c.Modifiers.toInt();
    }
}

} // namespace
} // namespace merniks
