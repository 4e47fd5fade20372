// Which key presses the form treats as dialog keys, whatever the keyboard layout.

#include "platform/qt/DialogKeys.h"

#include <QGuiApplication>
#include <QKeyEvent>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace merniks {
namespace {

// A key event comes from an input device, which only a running application owns and frees.
class DialogKeys : public ::testing::Test {
protected:
    static void SetUpTestSuite() { App = std::make_unique<QGuiApplication>(ArgCount, Args); }
    static void TearDownTestSuite() { App.reset(); }

private:
    static inline char Name[] = "dialog-keys-test";
    static inline char* Args[] = {Name, nullptr};
    static inline int ArgCount = 1;
    static inline std::unique_ptr<QGuiApplication> App;
};

struct KeyCase {
    Qt::Key Key;
    Qt::KeyboardModifiers Modifiers;
    std::optional<DialogKey> Expected;
};

TEST_F(DialogKeys, LayoutGroupAndKeypadDoNotChangeADialogKey) {
    const Qt::KeyboardModifiers group = Qt::GroupSwitchModifier;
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
    for (const KeyCase& c : cases) {
        const QKeyEvent event(QEvent::KeyPress, c.Key, c.Modifiers);
        EXPECT_EQ(qt::ToDialogKey(event), c.Expected) << "key " << c.Key;
    }
}

TEST_F(DialogKeys, ShiftAndCtrlKeepTheKeysMeaningButAltLeavesItToTheMenu) {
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
    for (const KeyCase& c : cases) {
        const QKeyEvent event(QEvent::KeyPress, c.Key, c.Modifiers);
        EXPECT_EQ(qt::ToDialogKey(event), c.Expected)
            << "key " << c.Key << " modifiers " << c.Modifiers.toInt();
    }
}

} // namespace
} // namespace merniks
