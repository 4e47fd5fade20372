/*
 * Drives the program's Qt windows the way a user would, from a script running beside the GUI
 * thread. RunWithRobot supplies the application if there is none, runs the program and hands the
 * script a QtRobot. The robot does not touch widgets from the script's thread: questions go
 * through Call, which waits for a result, and input goes mostly through ActOnGui, both queued on
 * one gate object that lives in the GUI thread. The free functions find windows and controls by
 * the properties the backend sets on them, and an open modal box takes precedence over the main
 * form.
 */
#include "platform/robot/DriverThread.h"
#include "platform/robot/RobotBase.h"

#include "platform/ResourceTypes.h"
#include "platform/qt/AccessibleWidgets.h"
#include "platform/qt/QtDialog.h"
#include "platform/qt/QtText.h"
#include "platform/qt/WidgetText.h"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QFontMetricsF>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QMessageBox>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionFrame>
#include <QTest>

#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <future>
#include <memory>
#include <type_traits>
#include <vector>

namespace merniks {

namespace {

using namespace std::chrono_literals;
using qt::ToQString;
using qt::ToUtf8;

// Whether the display hands out keyboard focus at all. Weston's headless backend has no seat,
// so no window there ever becomes active; its caller says so with MERNIKS_ROBOT_NO_KEYBOARD=1.
bool KeyboardFocusComes() {
    // Unset and empty both mean that focus comes; any other value, even "0", says that it does
    // not.
    const char* none = std::getenv("MERNIKS_ROBOT_NO_KEYBOARD");
    return none == nullptr || *none == '\0';
}

// Everything below runs on the GUI thread.

// Notes what takes the focus, as a screen reader hears it.
class FocusNoter final : public QObject {
public:
    // Control ids in the order focus reached them, repeats included.
    std::vector<int> Taken;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Window objects get FocusIn as well as widgets, and only widgets are noted. One without
        // an id is entered as NoControlId, so a stray focus stop still shows in the list.
        if (event->type() == QEvent::FocusIn && watched->isWidgetType()) {
            const QVariant id = watched->property(qt::ControlIdProperty);
            Taken.push_back(id.isValid() ? id.toInt() : NoControlId);
        }
        // The event goes on to its receiver, so watching does not alter where focus lands.
        return false;
    }
};

// The frame is known by its property, and a hidden one counts as absent. Callers therefore have to
// handle null before the window is shown and after it has closed.
QMainWindow* MainFrame() {
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->property(qt::FrameProperty).toBool() && widget->isVisible())
            return qobject_cast<QMainWindow*>(widget);
    return nullptr;
}

// The frame's central widget, as long as it is visible; null otherwise, which IsRunning and
// WaitForMainWindow take to mean that the program is not up.
QWidget* Form() {
    QMainWindow* frame = MainFrame();
    QWidget* client = frame != nullptr ? frame->centralWidget() : nullptr;
    return client != nullptr && client->isVisible() ? client : nullptr;
}

// With a modal box open, controls are looked for and keys are sent there, since the form below
// takes no input.
QWidget* ActiveWindow() {
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal;
    return Form();
}

// Only direct children are looked at, so a control nested inside another widget is not found by
// its id.
QWidget* FindControl(int id) {
    QWidget* window = ActiveWindow();
    if (window == nullptr)
        return nullptr;
    for (QWidget* child : window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        const QVariant value = child->property(qt::ControlIdProperty);
        // Without the validity check a child that has no id would read as 0 and be taken for
        // control 0.
        if (value.isValid() && value.toInt() == id)
            return child;
    }
    return nullptr;
}

// Roles with no counterpart all become Other, so a search for Other can match quite different
// kinds of control.
ReaderRole ReaderRoleOf(QAccessible::Role role) {
    switch (role) {
    case QAccessible::Button:
        return ReaderRole::PushButton;
    case QAccessible::CheckBox:
        return ReaderRole::CheckBox;
    case QAccessible::RadioButton:
        return ReaderRole::RadioButton;
    case QAccessible::EditableText:
        return ReaderRole::Edit;
    case QAccessible::StaticText:
        return ReaderRole::StaticText;
    case QAccessible::Grouping:
        return ReaderRole::GroupBox;
    default:
        return ReaderRole::Other;
    }
}

// Walks the window's accessible tree as a screen reader does, down to the controls inside
// group boxes, for the first one of this role and name; its template id.
int NamedIn(QWidget* window, ReaderRole role, const QString& name) {
    QAccessibleInterface* root =
        window != nullptr ? QAccessible::queryAccessibleInterface(window) : nullptr;
    // A stack of nodes still to visit. A null root is pushed like any other and skipped below, so
    // a missing window ends in NoControlId.
    std::vector<QAccessibleInterface*> pending{root};
    while (!pending.empty()) {
        QAccessibleInterface* node = pending.back();
        pending.pop_back();
        if (node == nullptr || !node->isValid())
            continue;
        // The window itself is left out, as its title is its accessible name. A match that has no
        // widget or no id does not end the search; its children are still visited.
        if (node != root && ReaderRoleOf(node->role()) == role &&
            node->text(QAccessible::Name) == name)
            if (auto* widget = qobject_cast<QWidget*>(node->object()))
                if (const QVariant id = widget->property(qt::ControlIdProperty); id.isValid())
                    return id.toInt();
        // Children go on the stack last to first, so that they come off in their own order: A, B,
        // C are pushed as C, B, A and A is visited next. This makes "first" mean first in reading
        // order.
        for (int i = node->childCount() - 1; i >= 0; --i)
            pending.push_back(node->child(i));
    }
    return NoControlId;
}

// Check boxes and radio buttons are clicked on their indicator, because the middle of one
// stretched wider than its label may lie where a click does nothing. The option is filled from the
// widget so that the style places the indicator for its actual size and layout direction.
QPoint ClickPoint(QWidget* widget) {
    QStyleOptionButton option;
    option.initFrom(widget);
    if (qobject_cast<QCheckBox*>(widget) != nullptr)
        return widget->style()
            ->subElementRect(QStyle::SE_CheckBoxIndicator, &option, widget)
            .center();
    if (qobject_cast<QRadioButton*>(widget) != nullptr)
        return widget->style()
            ->subElementRect(QStyle::SE_RadioButtonIndicator, &option, widget)
            .center();
    return widget->rect().center();
}

// Asked for again at each event, since the previous one may have moved the focus. Where nothing
// has the focus, as on a display without a keyboard, the active window receives the keys itself.
QWidget* KeyTarget() {
    if (QWidget* focused = QApplication::focusWidget())
        return focused;
    return ActiveWindow();
}

// There is no default case, so a compiler that checks switches over enumerations can point out a
// key added later. Key_unknown is what a value without a case gets.
Qt::Key ToQtKey(Key key) {
    switch (key) {
    case Key::Tab:
        return Qt::Key_Tab;
    case Key::BackTab:
        return Qt::Key_Backtab;
    case Key::Left:
        return Qt::Key_Left;
    case Key::Right:
        return Qt::Key_Right;
    case Key::Up:
        return Qt::Key_Up;
    case Key::Down:
        return Qt::Key_Down;
    case Key::Enter:
        return Qt::Key_Return;
    case Key::Escape:
        return Qt::Key_Escape;
    case Key::Space:
        return Qt::Key_Space;
    case Key::Backspace:
        return Qt::Key_Backspace;
    case Key::Home:
        return Qt::Key_Home;
    case Key::End:
        return Qt::Key_End;
    case Key::F10:
        return Qt::Key_F10;
    case Key::Alt:
        return Qt::Key_Alt;
    }
    return Qt::Key_unknown;
}

// The text a keyboard would send along with the key. Arrows, Home, End and the like carry none, so
// an edit field takes them as commands and inserts nothing.
QString KeyText(Key key) {
    switch (key) {
    case Key::Tab:
        return QStringLiteral("\t");
    case Key::Enter:
        return QStringLiteral("\r");
    case Key::Escape:
        return QString(QChar(0x1b));
    case Key::Space:
        return QStringLiteral(" ");
    case Key::Backspace:
        return QString(QChar(0x08));
    default:
        return {};
    }
}

// Types one character as a key press with that text, as a keyboard would deliver it.
void TypeCharacter(QWidget* target, const QString& character) {
    // Qt's key codes for letters are their upper-case code points: "a" is sent as 0x41 and "я" as
    // 0x042F, each with its own text unchanged. Where upper case is not a single unit the
    // character's own code is used: "ß" becomes "SS", so 0xDF is sent. A surrogate pair takes the
    // same way.
    const char32_t code = character.toUcs4().value(0);
    const QString upper = character.toUpper();
    const int key = upper.size() == 1 ? upper.at(0).unicode() : static_cast<int>(code);
    QTest::sendKeyEvent(QTest::Click, target, static_cast<Qt::Key>(key), character, Qt::NoModifier);
}

// Copies what the box shows into plain values while on the GUI thread, so that the script never
// holds a widget.
std::optional<ModalBox> DescribeModal() {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal == nullptr)
        return std::nullopt;
    ModalBox box;
    box.Caption = ToUtf8(modal->windowTitle());
    // A QMessageBox keeps its labels and buttons in nested layout widgets, so it is asked through
    // its own interface and not searched by direct children.
    if (auto* message = qobject_cast<QMessageBox*>(modal)) {
        box.Text = ToUtf8(message->text());
        box.HasIcon = message->icon() != QMessageBox::NoIcon;
        for (QAbstractButton* button : message->buttons())
            box.Buttons.push_back(ToUtf8(button->text()));
        return box;
    }
    // Any other box is read from its direct children: label texts are joined with line breaks in
    // child order, and HasIcon keeps its default. Button texts keep their "&" marks here, as in a
    // message box.
    QStringList texts;
    for (QWidget* child : modal->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (auto* button = qobject_cast<QPushButton*>(child))
            box.Buttons.push_back(ToUtf8(button->text()));
        else if (auto* label = qobject_cast<QLabel*>(child))
            texts.push_back(label->text());
    }
    box.Text = ToUtf8(texts.join(QLatin1Char('\n')));
    return box;
}

// Compares without the mnemonic mark, so "Да" finds a button labelled "&Да". The whole tree is
// searched, since a message box keeps its buttons in a container, and hidden buttons are passed
// over.
QAbstractButton* ModalButton(const QString& text) {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal == nullptr)
        return nullptr;
    for (QAbstractButton* button : modal->findChildren<QAbstractButton*>())
        if (button->text().remove(QLatin1Char('&')) == text && button->isVisible())
            return button;
    return nullptr;
}

// Its methods are called on the script's thread, while the lambdas they pass to Call and ActOnGui
// run on the GUI thread. Lookups are repeated inside those lambdas, because a widget found in one
// step may be gone by the next.
class QtRobot final : public RobotBase {
public:
    QtRobot(QObject& gate, const RobotFailure& failure, const std::atomic<bool>& programDone)
        : RobotBase(failure, programDone), Gate(gate) {}

    // Runs f on the GUI thread and returns its result.
    template <class F> auto Call(F f) -> std::invoke_result_t<F> {
        using R = std::invoke_result_t<F>;
        // Shared with the queued closure, so that one which runs after this call has given up
        // still has a promise to fulfil.
        auto promise = std::make_shared<std::promise<R>>();
        std::future<R> future = promise->get_future();
        // Queued, hence never to be used from the GUI thread, which would be waiting for itself.
        // An f that opens a modal box would not return before the box closes, and this call would
        // run into the time limit; such actions belong in ActOnGui.
        QMetaObject::invokeMethod(
            &Gate,
            [promise, f]() mutable {
                // A promise of void takes no value, so the two cases need separate calls.
                if constexpr (std::is_void_v<R>) {
                    f();
                    promise->set_value();
                } else {
                    promise->set_value(f());
                }
            },
            Qt::QueuedConnection);
        if (future.wait_for(StepLimit) != std::future_status::ready) {
            // If Fail returns, the caller gets a default value: false, zero, null or empty.
            Fail("the program did not answer within the time limit");
            if constexpr (!std::is_void_v<R>)
                return R{};
            else
                return;
        }
        return future.get();
    }

    // Performs a user action: runs it on the GUI thread, as input arrives there. An action that
    // closed a modal box returns once the window manager has activated the window below it
    // again, where the next keys go, which it does some time after the box went.
    void ActOnGui(std::function<void()> action) {
        // Noted before the action, as afterwards there would be no telling whether a box was open.
        const ModalIdentity before = OpenModal();
        Act([&] { QMetaObject::invokeMethod(&Gate, std::move(action), Qt::QueuedConnection); });
        // The wait is only for a box that went away. Nothing is waited for when none was open, the
        // same one still is, the program has ended, or the display gives no focus.
        if (before == 0 || ProgramDone || !KeyboardFocusComes() || OpenModal() == before)
            return;
        WaitFor(
            [&] {
                return ProgramDone || Call([] {
                           // The window below may be another box. With box A over the frame,
                           // answering A leaves the frame to become active; if A's answer opened
                           // box B, it is B that has to. With no window left there is nothing to
                           // wait for.
                           QWidget* modal = QApplication::activeModalWidget();
                           QWidget* below = modal != nullptr ? modal : MainFrame();
                           return below == nullptr || below->isActiveWindow();
                       });
            },
            "the window below the box to be active again");
    }

    // The widget's address serves as identity, with 0 for no box. It is only compared here, never
    // followed.
    ModalIdentity OpenModal() override {
        return reinterpret_cast<ModalIdentity>(
            Call([] { return QApplication::activeModalWidget(); }));
    }
    // Marks use the same queue and the same gate as actions, so a mark passes only after the
    // actions posted before it have started. The counter is captured as a shared pointer and not
    // through the robot.
    void PostMark(std::uint64_t mark) override {
        QMetaObject::invokeMethod(
            &Gate, [passed = MarksPassed, mark] { *passed = mark; }, Qt::QueuedConnection);
    }
    std::uint64_t LastMarkPassed() override { return *MarksPassed; }
    // Qt does not tell what it has queued: by the second mark, what the action posted has run.
    bool IdleAtLastMark(int round) override { return round >= 2; }
    bool HasControl(int id) override {
        return Call([id] { return FindControl(id) != nullptr; });
    }

    bool IsRunning() override {
        return Call([] { return Form() != nullptr; });
    }

    std::string WindowTitle() override {
        return Call([] {
            QMainWindow* frame = MainFrame();
            return frame != nullptr ? ToUtf8(frame->windowTitle()) : std::string();
        });
    }

    // The top-level entries of the menu bar, with their "&" marks; empty without a main window.
    std::vector<std::string> MenuItems() override {
        return Call([] {
            std::vector<std::string> items;
            if (QMainWindow* frame = MainFrame())
                for (QAction* action : frame->menuBar()->actions())
                    items.push_back(ToUtf8(action->text()));
            return items;
        });
    }

    // Frame geometry, so the window manager's title bar and borders are included; FrameClientSize
    // leaves them out.
    Size OuterSize() override {
        return Call([] {
            QMainWindow* frame = MainFrame();
            return frame != nullptr
                       ? Size{frame->frameGeometry().width(), frame->frameGeometry().height()}
                       : Size{0, 0};
        });
    }

    // These two tell what the program asked for in its window flags, not which buttons the window
    // manager draws.
    bool HasMinimizeBox() override { return HasFlag(Qt::WindowMinimizeButtonHint); }
    bool HasMaximizeBox() override { return HasFlag(Qt::WindowMaximizeButtonHint); }

    bool HasIcon() override {
        return Call([] {
            QMainWindow* frame = MainFrame();
            return frame != nullptr && !frame->windowIcon().isNull();
        });
    }

    // A window manager sizes the window when it gets to it: the resize is asked again until the
    // outer size is there, with the decorations as they stand by then.
    void Resize(Size outer) override {
        WaitFor(
            [&] {
                // A window that already has the size is left alone, with no action sent.
                if (OuterSize() == outer)
                    return true;
                ActOnGui([outer] {
                    if (QMainWindow* frame = MainFrame()) {
                        // QWidget::resize takes the size without decorations. If the frame
                        // measures 810x630 around a window of 800x600, they take 10x30, and an
                        // outer size of 500x400 is asked for as 490x370.
                        const QSize decorations = frame->frameGeometry().size() - frame->size();
                        frame->resize(QSize(outer.Width, outer.Height) - decorations);
                    }
                });
                // Gives the window manager a moment to answer before the size is compared and
                // asked for again.
                std::this_thread::sleep_for(20ms);
                return OuterSize() == outer;
            },
            "the main window to take its new size");
    }

    Size FormSize() override {
        return Call([] {
            QWidget* form = Form();
            return form != nullptr ? Size{form->width(), form->height()} : Size{0, 0};
        });
    }

    // Only a form that is a window of its own can have a caption; one embedded in the frame gives
    // false.
    bool FormHasCaption() override {
        return Call([] {
            QWidget* form = Form();
            return form != nullptr && form->isWindow() &&
                   !form->windowFlags().testFlag(Qt::FramelessWindowHint);
        });
    }

    Size FrameClientSize() override {
        return Call([] {
            QMainWindow* frame = MainFrame();
            if (frame == nullptr)
                return Size{0, 0};
            // menuWidget() is asked because menuBar() would create an empty bar where there is
            // none. With a bar 25 pixels high, a window of 800x600 leaves 800x575.
            const int menuBar = frame->menuWidget() != nullptr ? frame->menuWidget()->height() : 0;
            return Size{frame->width(), frame->height() - menuBar};
        });
    }

    Rect FormClientArea() override {
        return Call([] {
            QMainWindow* frame = MainFrame();
            QWidget* form = Form();
            if (frame == nullptr || form == nullptr)
                return Rect{0, 0, 0, 0};
            const int menuBar = frame->menuWidget() != nullptr ? frame->menuWidget()->height() : 0;
            // The origin is counted from below the menu bar: a form at y 25 in the frame, under a
            // bar of 25 pixels, is reported at y 0.
            const QPoint origin = form->mapTo(frame, QPoint(0, 0)) - QPoint(0, menuBar);
            return Rect{origin.x(), origin.y(), form->width(), form->height()};
        });
    }

    void ClickMenuItem(int index) override {
        // Checked beforehand, so that a wrong index is reported as a failure and the click is not
        // sent.
        const bool present = Call([index] {
            QMainWindow* frame = MainFrame();
            return frame != nullptr && index >= 0 && index < frame->menuBar()->actions().size();
        });
        if (!present) {
            Fail("no menu item " + std::to_string(index));
            return;
        }
        ActOnGui([index] {
            if (QMainWindow* frame = MainFrame()) {
                QMenuBar* bar = frame->menuBar();
                // The item has no widget of its own, so its rectangle is taken from the bar and
                // the click goes to the bar at that place.
                const QRect area = bar->actionGeometry(bar->actions().at(index));
                QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, area.center());
            }
        });
    }

    // close() sends a close event, which the program may refuse or answer with a question. Queued
    // as an action, it does not hold up the script when such a box opens.
    void CloseMainWindow() override {
        ActOnGui([] {
            if (QMainWindow* frame = MainFrame())
                frame->close();
        });
    }

    // The main window as the user sees it: an open modal box is drawn over it where it stands.
    bool SaveScreenshot(const std::string& path) override {
        return Call([path] {
            QMainWindow* frame = MainFrame();
            if (frame == nullptr)
                return false;
            // grab() renders the widget itself, without decorations and whatever covers it on the
            // screen. A modal box is a separate window, so it has to be painted on top.
            QPixmap picture = frame->grab();
            if (QWidget* modal = QApplication::activeModalWidget()) {
                QPainter painter(&picture);
                // Both places are on the screen and without decorations: a box at (300, 250) over
                // a window at (100, 100) is drawn at (200, 150).
                const QPoint at = modal->geometry().topLeft() - frame->geometry().topLeft();
                painter.drawPixmap(at, modal->grab());
                painter.setPen(Qt::darkGray);
                // Draws the outline one pixel outside the box, so none of its content is covered:
                // for a box spanning columns 200 to 299 the lines fall on 199 and 300.
                painter.drawRect(QRect(at, modal->size()).adjusted(-1, -1, 0, 0));
            }
            return picture.save(ToQString(path));
        });
    }

    // Searches the open modal box if there is one, otherwise the form. If Fail returns, the caller
    // receives NoControlId.
    int FindByName(ReaderRole role, std::string_view name) override {
        const QString wanted = ToQString(name);
        const int id = Call([&] { return NamedIn(ActiveWindow(), role, wanted); });
        if (id == NoControlId)
            Fail("no control with the accessible name \"" + std::string(name) + "\"");
        return id;
    }

    void Click(int id) override {
        if (!HaveControl(id))
            return;
        // The control is looked up once more when the action runs, as it may have gone since the
        // check above.
        ActOnGui([id] {
            if (QWidget* widget = FindControl(id))
                QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, ClickPoint(widget));
        });
    }

    void TypeKeys(std::string_view utf8) override {
        const QString text = ToQString(utf8);
        for (qsizetype i = 0; i < text.size(); ++i) {
            // A surrogate pair is typed as one character, so "a😀" makes two key presses from three
            // code units. A high surrogate at the very end is sent alone.
            const qsizetype length = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
            const QString character = text.mid(i, length);
            i += length - 1;
            // Each character is an action of its own, so one that moves the focus or opens a box
            // sends the next to the new place.
            ActOnGui([character] { TypeCharacter(KeyTarget(), character); });
        }
    }

    void Paste(int id, std::string_view utf8) override {
        // The click gives the field the focus, which is where the keys below go.
        Click(id);
        const QString text = ToQString(utf8);
        // Setting the clipboard and pressing Ctrl+V happen in one action, with no other step of
        // the script between them. The clipboard keeps the text afterwards.
        ActOnGui([text] {
            QGuiApplication::clipboard()->setText(text);
            QTest::sendKeyEvent(QTest::Click, KeyTarget(), Qt::Key_V, QString(),
                                Qt::ControlModifier);
        });
    }

    void CommitText(int id, std::string_view utf8) override {
        Click(id);
        const QString text = ToQString(utf8);
        ActOnGui([text] {
            // An input method delivers its text in one event and without key presses, so this path
            // passes by whatever the program does in its key handling.
            QInputMethodEvent commit;
            commit.setCommitString(text);
            QCoreApplication::sendEvent(KeyTarget(), &commit);
        });
    }

    // Through the field's accessible interface, as AT-SPI's setTextContents reaches it.
    void WriteAccessibly(int id, std::string_view utf8) override {
        if (!HaveControl(id))
            return;
        const QString text = ToQString(utf8);
        // The range from 0 to the character count replaces the whole content, with neither focus
        // nor keys involved. A control that offers no editable-text interface is left as it is,
        // without a failure.
        ActOnGui([id, text] {
            if (QAccessibleInterface* field =
                    QAccessible::queryAccessibleInterface(FindControl(id)))
                if (QAccessibleEditableTextInterface* editable = field->editableTextInterface())
                    editable->replaceText(0, field->textInterface()->characterCount(), text);
        });
    }

    void PressKey(Key key, bool alt) override {
        if (key == Key::Alt) {
            // The press carries its own modifier, the release none, as a keyboard sends them.
            ActOnGui([] {
                QTest::sendKeyEvent(QTest::Press, KeyTarget(), Qt::Key_Alt, QString(),
                                    Qt::AltModifier);
                QTest::sendKeyEvent(QTest::Release, KeyTarget(), Qt::Key_Alt, QString(),
                                    Qt::NoModifier);
            });
            return;
        }
        ActOnGui([key, alt] {
            // With Alt no text goes along, as the key is then meant as a shortcut and not as
            // input.
            QTest::sendKeyEvent(QTest::Click, KeyTarget(), ToQtKey(key),
                                alt ? QString() : KeyText(key),
                                alt ? Qt::AltModifier : Qt::NoModifier);
        });
    }

    void PressAltLetter(std::string_view utf8Letter) override {
        const QString letter = ToQString(utf8Letter).toUpper();
        // Upper-casing comes first, since the key code is made from the capital: "ф" is sent as
        // 0x0424. An empty string fails here, and so does "ß", whose capital form is two letters.
        if (letter.size() != 1) {
            Fail("not one letter: " + std::string(utf8Letter));
            return;
        }
        ActOnGui([letter] {
            QTest::sendKeyEvent(QTest::Click, KeyTarget(),
                                static_cast<Qt::Key>(letter.at(0).unicode()), QString(),
                                Qt::AltModifier);
        });
    }

    // The key code is chosen as in TypeCharacter, but the text is sent along whatever the
    // modifiers, so the receiving field has to decide whether the chord types anything. Qt calls
    // the Super key Meta.
    void PressChord(Chord chord, std::string_view utf8Character) override {
        const QString character = ToQString(utf8Character);
        const QString upper = character.toUpper();
        const auto key = static_cast<Qt::Key>(upper.size() == 1 ? upper.at(0).unicode()
                                                                : character.toUcs4().value(0));
        Qt::KeyboardModifiers modifiers;
        modifiers.setFlag(Qt::ShiftModifier, chord.Shift);
        modifiers.setFlag(Qt::AltModifier, chord.Alt);
        modifiers.setFlag(Qt::MetaModifier, chord.Super);
        modifiers.setFlag(Qt::ControlModifier, chord.Ctrl);
        ActOnGui([key, character, modifiers] {
            QTest::sendKeyEvent(QTest::Click, KeyTarget(), key, character, modifiers);
        });
    }

    // Read through WidgetText, so a control of a kind it does not know gives an empty string, the
    // same as an empty field.
    std::string Text(int id) override {
        if (!HaveControl(id))
            return {};
        return Call([id] { return ToUtf8(qt::WidgetText(FindControl(id))); });
    }

    // Works for any kind of button; a control that is not one counts as unchecked.
    bool IsChecked(int id) override {
        if (!HaveControl(id))
            return false;
        return Call([id] {
            auto* button = qobject_cast<QAbstractButton*>(FindControl(id));
            return button != nullptr && button->isChecked();
        });
    }

    bool IsReadOnly(int id) override {
        if (!HaveControl(id))
            return false;
        return Call([id] {
            auto* edit = qobject_cast<QLineEdit*>(FindControl(id));
            return edit != nullptr && edit->isReadOnly();
        });
    }

    // The line edit scrolls its text once the text's width and the caret's pixel no longer fit
    // the line it draws on: its contents less its text margins and two pixels on each side.
    bool ShowsAllItsText(int id) override {
        if (!HaveControl(id))
            return false;
        return Call([id] {
            // A dialog label may show less than its full text, so what it shows is compared with
            // what it holds, and nothing is measured.
            if (auto* label = qobject_cast<qt::DialogLabel*>(FindControl(id)))
                return label->ShownText() == label->text();
            auto* edit = qobject_cast<QLineEdit*>(FindControl(id));
            if (edit == nullptr)
                return false;
            // Rebuilds the style option a line edit makes for itself, whose own function for it is
            // protected. Frame width and sunken state matter because the style may derive the
            // contents rectangle from them.
            QStyleOptionFrame option;
            option.initFrom(edit);
            option.rect = edit->rect();
            option.lineWidth =
                edit->hasFrame()
                    ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit)
                    : 0;
            option.state |= QStyle::State_Sunken;
            const QRect contents =
                edit->style()->subElementRect(QStyle::SE_LineEditContents, &option, edit);
            const int line = contents.marginsRemoved(edit->textMargins()).width() - 2 * 2;
            const double width = QFontMetricsF(edit->font()).horizontalAdvance(edit->text());
            // The added pixel is the caret's. With contents 100 pixels wide and no margins the
            // line has 96: a text of 94.6 rounds to 95 and just fits with the caret, one of 95.5
            // rounds to 96 and does not.
            return qRound(width) + 1 <= line;
        });
    }

    std::string ToolTip(int id) override {
        if (!HaveControl(id))
            return {};
        return Call([id] { return ToUtf8(FindControl(id)->toolTip()); });
    }

    std::string ClipboardText() override {
        return Call([] { return ToUtf8(QGuiApplication::clipboard()->text()); });
    }

    // The coordinates are those of the parent, which for a control found by FindControl is the
    // active window.
    Rect ControlRect(int id) override {
        if (!HaveControl(id))
            return {};
        return Call([id] {
            const QRect r = FindControl(id)->geometry();
            return Rect{r.x(), r.y(), r.width(), r.height()};
        });
    }

    // NoControlId stands both for no focus at all and for focus on a widget that has no id.
    int FocusedId() override {
        return Call([] {
            QWidget* focused = QApplication::focusWidget();
            const QVariant value =
                focused != nullptr ? focused->property(qt::ControlIdProperty) : QVariant();
            return value.isValid() ? value.toInt() : NoControlId;
        });
    }

    Selection SelectionOf(int id) override {
        if (!HaveControl(id))
            return {};
        return Call([id] {
            const auto* field = qobject_cast<QLineEdit*>(FindControl(id));
            if (field == nullptr)
                return Selection{};
            // Without a selection Qt reports its start as -1, so the caret is given as an empty
            // range: {3, 3} for a caret after the third character. The end is exclusive: "bc"
            // selected in "abcd" gives {1, 3}.
            if (!field->hasSelectedText())
                return Selection{field->cursorPosition(), field->cursorPosition()};
            return Selection{field->selectionStart(), field->selectionEnd()};
        });
    }

    // The other program's window is closed and the frame's title bar clicked: the window
    // manager gives the activation back then, whichever window it would choose by itself.
    std::vector<int> SwitchAwayAndBack() override {
        if (!Call([] { return MainFrame() != nullptr; })) {
            Fail("SwitchAwayAndBack: no main window");
            return {};
        }
        // A main window that has gone counts as not active.
        const auto frameActive = [&] {
            return Call([] { return MainFrame() != nullptr && MainFrame()->isActiveWindow(); });
        };
        // The window deletes itself on closing, and the QPointer then turns null. It is shared
        // because it is filled in one queued action and read in another.
        auto other = std::make_shared<QPointer<QWidget>>();
        ActOnGui([other] {
            auto* window = new QWidget;
            window->setAttribute(Qt::WA_DeleteOnClose);
            window->setWindowTitle(QStringLiteral("Другая программа"));
            window->resize(320, 200);
            window->show();
            window->activateWindow();
            *other = window;
        });
        if (!WaitFor([&] { return !frameActive(); }, "another program's window to be active"))
            return {};
        // The noter starts only once the main window has lost the activation, so the list holds
        // what happens on the way back and not the focus changes of leaving.
        auto noter = std::make_shared<std::unique_ptr<FocusNoter>>();
        Call([noter] {
            *noter = std::make_unique<FocusNoter>();
            // An event filter has to live in the same thread as the object it watches, so it is
            // created on the GUI thread. On the application object it sees the events of every
            // widget there.
            qApp->installEventFilter(noter->get());
        });
        ActOnGui([other] {
            if (*other != nullptr)
                (*other)->close();
            if (QMainWindow* frame = MainFrame())
                frame->activateWindow();
        });
        WaitFor(frameActive, "the main window to be active again");
        // An action that does nothing, to let focus changes still queued arrive before the list is
        // read.
        Act([] {});
        return Call([noter] {
            // Copied first, because the reset destroys the noter and its list. Destroying it also
            // takes it off the application, and this too has to happen on the GUI thread.
            std::vector<int> taken = (*noter)->Taken;
            noter->reset();
            return taken;
        });
    }

    std::optional<ModalBox> ModalBoxOpen() override {
        return Call([] { return DescribeModal(); });
    }

    std::optional<ModalBox> WaitForModalBox() override {
        if (!WaitFor(
                [&] { return Call([] { return QApplication::activeModalWidget() != nullptr; }); },
                "a modal box"))
            return std::nullopt;
        // As for the main window: keys go to the box once the window manager has activated it.
        if (KeyboardFocusComes())
            WaitFor(
                [&] {
                    // A box that closes meanwhile ends the wait as well, instead of using up the
                    // time limit.
                    return Call([] {
                        QWidget* modal = QApplication::activeModalWidget();
                        return modal == nullptr || modal->isActiveWindow();
                    });
                },
                "the modal box to be active");
        // Asked afresh, so a box that closed while its activation was awaited is reported as none.
        return ModalBoxOpen();
    }

    void AnswerModalBox(std::string_view button) override {
        const QString text = ToQString(button);
        // The button is named without its "&". A missing one is reported here; the action below
        // looks it up again, as the box may have closed by then.
        if (!Call([text] { return ModalButton(text) != nullptr; })) {
            Fail("no button \"" + std::string(button) + "\" in an open modal box");
            return;
        }
        ActOnGui([text] {
            if (QAbstractButton* target = ModalButton(text))
                QTest::mouseClick(target, Qt::LeftButton, Qt::NoModifier, target->rect().center());
        });
    }

    // Sends the box a close event, as its title bar would. It goes through Call, so it returns
    // once close() has, without ActOnGui's wait for the window below to become active.
    void CloseModalBox() override {
        Call([] {
            if (QWidget* modal = QApplication::activeModalWidget())
                modal->close();
        });
    }

    void ForceQuit() override {
        // Ends the event loops running on the GUI thread; an exec() call of the application
        // returns -1.
        Call([] { QCoreApplication::exit(-1); });
    }

    // The script starts once the window manager or compositor has handed the focus to the
    // main window, where keys go; on a display without a keyboard, once the window is there.
    void WaitForMainWindow() override {
        // The program's end also satisfies the wait, so one that quits during start-up does not
        // cost the full time limit.
        if (!WaitFor([&] { return ProgramDone || Call([] { return Form() != nullptr; }); },
                     "the main window") ||
            !KeyboardFocusComes())
            return;
        WaitFor(
            [&] {
                // An active window is not enough: until some widget has the focus, KeyTarget would
                // send the first keys to the window itself.
                return ProgramDone || Call([] {
                           QMainWindow* frame = MainFrame();
                           return frame != nullptr && frame->isActiveWindow() &&
                                  QApplication::focusWidget() != nullptr;
                       });
            },
            "the main window to be active");
    }

private:
    bool HasFlag(Qt::WindowType flag) {
        return Call([flag] {
            QMainWindow* frame = MainFrame();
            return frame != nullptr && frame->windowFlags().testFlag(flag);
        });
    }

    // The object calls and marks are queued on. Its thread decides where they run, and it has to
    // outlive the robot; when it is destroyed, Qt drops the calls still queued for it.
    QObject& Gate;
    // Written on the GUI thread by the marks, which may run after the robot is gone.
    std::shared_ptr<std::atomic<std::uint64_t>> MarksPassed =
        std::make_shared<std::atomic<std::uint64_t>>(0);
};

} // namespace

// Has to be called on the GUI thread: the gate is created here, so its queued calls run here. The
// script's results come back in the returned ProgramRun.
ProgramRun RunWithRobot(const std::function<int()>& program,
                        const std::function<void(Robot&)>& script, const RobotFailure& failure) {
    // QApplication keeps references to the count and the arguments for its whole life, so they are
    // declared before it and go after it.
    char name[] = "merniks-test";
    std::array<char*, 2> args{name, nullptr};
    int count = 1;
    std::unique_ptr<QApplication> own;
    // An application that already exists is used and left in place, which allows several runs in
    // one process; one made here ends with this function.
    if (QApplication::instance() == nullptr)
        own = std::make_unique<QApplication>(count, args.data());

    QObject gate;
    const ProgramRun run = RunOnDriverThread(
        program,
        [&](const std::atomic<bool>& programDone, ProgramRun& result) {
            // The robot lives exactly as long as the script, and a queued mark may still run after
            // it.
            QtRobot(gate, failure, programDone).RunScript(script, result);
        },
        [](const std::atomic<bool>& done) {
            // Sleeps between events, so setting the flag alone would not end the loop; the empty
            // call posted by the last function wakes it to look at the flag again.
            while (!done)
                QCoreApplication::processEvents(QEventLoop::AllEvents |
                                                QEventLoop::WaitForMoreEvents);
        },
        [&gate] {
            QMetaObject::invokeMethod(
                &gate, [] {}, Qt::QueuedConnection);
        });
    // Objects handed to deleteLater wait for an event loop that may no longer run. They are
    // destroyed now, while the application still exists and before another run could come across
    // them.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return run;
}

} // namespace merniks
