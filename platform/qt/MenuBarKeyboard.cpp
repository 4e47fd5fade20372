/*
 * Runs a window's menu bar from the keyboard by filtering the events of the whole application.
 * Events for the window's widgets enter at eventFilter; keys go on to OnKey, which names them with
 * Classify and hands them to the machine in Keys, and CarryOut turns each answered step into
 * highlight, focus or a command. A lone Alt spans two events, so a flag is set at its press and
 * cleared by a mouse press or another key's press. The control focused when the mode starts is
 * noted, and FocusBack returns to it.
 */
#include "platform/qt/MenuBarKeyboard.h"

#include "platform/qt/QtDialog.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMenuBar>
#include <QMouseEvent>

namespace merniks::qt {

namespace {

// With the keypad or group-switch bit left in, the exact comparison with NoModifier that F10 needs
// would fail.
Qt::KeyboardModifiers Meaningful(const QKeyEvent& event) {
    return event.modifiers() & ~(Qt::KeypadModifier | Qt::GroupSwitchModifier);
}

// The event for Alt itself may already carry the Alt bit, so that bit is ignored; with Shift or
// Ctrl also held the answer is false.
bool IsAltAlone(const QKeyEvent& event) {
    return event.key() == Qt::Key_Alt && (Meaningful(event) & ~Qt::AltModifier) == 0;
}

// The layer's name for a key, and the character it writes, if any.
MenuKey Classify(const QKeyEvent& event, char32_t& letter) {
    const Qt::KeyboardModifiers mods = Meaningful(event);
    switch (event.key()) {
    case Qt::Key_F10:
        return mods == Qt::NoModifier ? MenuKey::F10 : MenuKey::Other;
    case Qt::Key_Escape:
        return MenuKey::Escape;
    case Qt::Key_Left:
        return MenuKey::Left;
    case Qt::Key_Right:
        return MenuKey::Right;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return MenuKey::Enter;
    default:
        break;
    }
    // UCS-4 keeps a character outside the basic plane in one value. Ctrl chords fall through to
    // Other, and `letter` is then left as the caller set it.
    const QList<uint> text = event.text().toUcs4();
    if (!text.isEmpty() && QChar::isPrint(text.front()) && (mods & Qt::ControlModifier) == 0) {
        letter = text.front();
        return MenuKey::Letter;
    }
    return MenuKey::Other;
}

} // namespace

// The template is kept by reference and must outlive this object.
MenuBarKeyboard::MenuBarKeyboard(QWidget* window, QMenuBar* bar, const MenuTemplate& menu,
                                 std::function<void(int)> choose)
    : QObject(window), Window(window), Bar(bar), Menu(menu), Choose(std::move(choose)), Keys(menu) {
    qApp->installEventFilter(this);
}

MenuBarKeyboard::~MenuBarKeyboard() {
    qApp->removeEventFilter(this);
}

void MenuBarKeyboard::ItemChosen() {
    if (Keys.Active())
        CarryOut(Keys.Press(MenuKey::Escape));
}

bool MenuBarKeyboard::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    // Cleared ahead of the window test, so a click in another window of the program also stops a
    // held Alt from counting as alone.
    if (type == QEvent::MouseButtonPress)
        AltAlone = false;
    if (type != QEvent::KeyPress && type != QEvent::KeyRelease &&
        type != QEvent::ShortcutOverride && type != QEvent::MouseButtonPress &&
        type != QEvent::MouseMove && type != QEvent::Leave && type != QEvent::WindowDeactivate)
        return false;
    // Qt delivers a key to the native window object before the widget; the cast drops that first
    // delivery, so one press is not taken twice.
    auto* widget = qobject_cast<QWidget*>(watched);
    if (widget == nullptr || widget->window() != Window || Bar == nullptr)
        return false;
    switch (type) {
    case QEvent::ShortcutOverride:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        return OnKey(*static_cast<QKeyEvent*>(event));
    case QEvent::MouseButtonPress:
        // A click on an item chooses it, as the bar does; a click anywhere else ends the mode.
        if (Keys.Active() &&
            (widget != Bar ||
             Bar->actionAt(static_cast<QMouseEvent*>(event)->position().toPoint()) == nullptr))
            CarryOut(Keys.Press(MenuKey::Click));
        return false;
    case QEvent::MouseMove:
    case QEvent::Leave:
        // The pointer passing over the bar does not take the keyboard's highlight away.
        return widget == Bar && Keys.Active();
    case QEvent::WindowDeactivate:
        // A window passes this event on to its children, so only its own delivery counts.
        if (widget == Window && Keys.Active())
            CarryOut(Keys.Press(MenuKey::Escape));
        return false;
    default:
        return false;
    }
}

bool MenuBarKeyboard::OnKey(QKeyEvent& event) {
    const QEvent::Type type = event.type();
    // A held Alt may repeat as releases and presses; a repeated release would otherwise pass for
    // the key let go.
    if (event.isAutoRepeat() && type != QEvent::ShortcutOverride && event.key() == Qt::Key_Alt)
        return false;
    if (event.key() == Qt::Key_Alt) {
        if (type == QEvent::KeyRelease) {
            const bool alone = AltAlone;
            AltAlone = false;
            if (alone) {
                CarryOut(Keys.Press(MenuKey::LoneAlt));
                return true;
            }
        } else if (IsAltAlone(event)) {
            AltAlone = true;
        }
        return false;
    }
    // While the mode is on, releases are swallowed like their presses.
    if (type == QEvent::KeyRelease)
        return Keys.Active();
    // In Alt+F the press of F clears the flag, so the later release of Alt does nothing.
    AltAlone = false;
    char32_t letter = 0;
    const MenuKey key = Classify(event, letter);
    if (!Keys.Active() && key != MenuKey::F10)
        return false;
    // The machine is not told yet: the same key returns as a KeyPress, and one press must make one
    // step.
    if (type == QEvent::ShortcutOverride) {
        // The key comes as a press to this filter, not as a shortcut.
        event.accept();
        return true;
    }
    CarryOut(Keys.Press(key, letter));
    return true;
}

void MenuBarKeyboard::CarryOut(MenuStep step) {
    // A step's item is an index into both the bar's actions and Menu.Items, so the two must keep
    // the same order. An index out of range gives no action, which clears the highlight.
    const QList<QAction*> actions = Bar->actions();
    const auto action = [&actions](int item) {
        return item >= 0 && item < actions.size() ? actions[item] : nullptr;
    };
    switch (step.Action) {
    case MenuAction::PassOn:
    case MenuAction::Swallow:
        return;
    case MenuAction::Enter: {
        // Read before the bar takes the focus, or the control to return to would be lost.
        QWidget* focused = QApplication::focusWidget();
        Returning =
            focused != nullptr && focused != Bar && focused->window() == Window ? focused : nullptr;
        Bar->setActiveAction(action(step.Item));
        Bar->setFocus(Qt::MenuBarFocusReason);
        return;
    }
    case MenuAction::Move:
        Bar->setActiveAction(action(step.Item));
        return;
    case MenuAction::Leave:
        Bar->setActiveAction(nullptr);
        FocusBack();
        return;
    // Unlike Leave, this lets a control that has already taken the focus keep it.
    case MenuAction::Dismiss:
        Bar->setActiveAction(nullptr);
        if (Bar->hasFocus())
            FocusBack();
        Returning = nullptr;
        return;
    case MenuAction::Choose:
        Bar->setActiveAction(nullptr);
        // The focus is back before the command runs, so a box opened by the command finds the
        // form's control focused.
        FocusBack();
        if (step.Item >= 0 && static_cast<std::size_t>(step.Item) < Menu.Items.size())
            Choose(Menu.Items[static_cast<std::size_t>(step.Item)].CommandId);
        return;
    }
}

// Back to the control noted, or else to the one the form had last.
void MenuBarKeyboard::FocusBack() {
    // Null if the control was destroyed while the mode was on; the form's last focused control
    // then stands in.
    QWidget* back = Returning;
    Returning = nullptr;
    if (back == nullptr) {
        const auto* frame = qobject_cast<QMainWindow*>(Window);
        if (const auto* form =
                frame != nullptr ? qobject_cast<DialogWindow*>(frame->centralWidget()) : nullptr)
            back = form->LastFocused;
    }
    if (back != nullptr)
        back->setFocus(Qt::MenuBarFocusReason);
    else if (Bar->hasFocus())
        Bar->clearFocus();
}

} // namespace merniks::qt
