#include "platform/qt/QtFrame.h"

#include "platform/qt/QtDialog.h"
#include "platform/qt/QtIcon.h"
#include "platform/qt/QtText.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMenuBar>
#include <QWindow>

#include <algorithm>

namespace merniks::qt {

FrameWindow::FrameWindow(QtFramePeer* peer, QSize outer)
    : Peer(peer), Outer(outer), FirstSizePending(outer.isValid()) {
    if (FirstSizePending)
        resize(outer);
}

void FrameWindow::closeEvent(QCloseEvent* event) {
    event->ignore();
    if (Peer != nullptr)
        Peer->CloseRequested();
}

// F10 that no control took enters the menu bar, or leaves it, as a lone Alt does.
void FrameWindow::keyPressEvent(QKeyEvent* event) {
    const Qt::KeyboardModifiers mods =
        event->modifiers() & ~(Qt::KeypadModifier | Qt::GroupSwitchModifier);
    if (event->key() == Qt::Key_F10 && mods == Qt::NoModifier && menuWidget() != nullptr) {
        ToggleMenuBarKeyboard();
        event->accept();
        return;
    }
    QMainWindow::keyPressEvent(event);
}

// The menu bar's own keyboard mode starts only from a real lone Alt, so F10 highlights the
// first item and gives the bar the focus, to come back where it was on Escape or F10.
void FrameWindow::ToggleMenuBarKeyboard() {
    auto* bar = qobject_cast<QMenuBar*>(menuWidget());
    if (bar == nullptr || bar->actions().isEmpty())
        return;
    if (bar->hasFocus()) {
        LeaveMenuBar();
        return;
    }
    MenuReturn = QApplication::focusWidget();
    bar->setActiveAction(bar->actions().first());
    bar->setFocus(Qt::MenuBarFocusReason);
}

void FrameWindow::LeaveMenuBar() {
    if (auto* bar = qobject_cast<QMenuBar*>(menuWidget()))
        bar->setActiveAction(nullptr);
    if (MenuReturn != nullptr)
        MenuReturn->setFocus(Qt::MenuBarFocusReason);
    MenuReturn = nullptr;
}

bool FrameWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == menuWidget() && MenuReturn != nullptr) {
        if (event->type() == QEvent::KeyPress &&
            static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
            LeaveMenuBar();
            return true;
        }
        // The focus went elsewhere (a click, a box opened from the bar): the highlight goes too.
        if (event->type() == QEvent::FocusOut) {
            if (auto* bar = qobject_cast<QMenuBar*>(menuWidget()))
                bar->setActiveAction(nullptr);
            MenuReturn = nullptr;
        }
    } else if (watched == menuWidget() && event->type() == QEvent::FocusIn &&
               static_cast<QFocusEvent*>(event)->reason() == Qt::MenuBarFocusReason) {
        // A lone Alt: the bar's keyboard mode marks its item only as current, which the style
        // does not draw; made active, it shows as after F10.
        if (auto* bar = qobject_cast<QMenuBar*>(menuWidget()); bar->activeAction() != nullptr)
            bar->setActiveAction(bar->activeAction());
    }
    return QMainWindow::eventFilter(watched, event);
}

// The item was chosen: its highlight goes before the command, which may open a modal box.
void FrameWindow::Choose(int id) {
    if (auto* bar = qobject_cast<QMenuBar*>(menuWidget()))
        bar->setActiveAction(nullptr);
    Command(id);
}

// The decorations may become known on any later event (a window manager's reparenting, the
// compositor's first configure): each is a chance to set the first size once more.
bool FrameWindow::event(QEvent* event) {
    const QPointer<FrameWindow> alive(this); // a deferred delete ends the window in there
    const bool handled = QMainWindow::event(event);
    if (alive != nullptr)
        KeepFirstSize();
    return handled;
}

void FrameWindow::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (!Shown) {
        Shown = true;
        ApplyFirstSize();
    }
}

namespace {

bool IsMaximized(const QWidget& window) {
    return (window.windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)) != 0;
}

} // namespace

// The first size is set again once the decorations are known, unless someone else has sized
// the window meanwhile or it is maximised.
void FrameWindow::KeepFirstSize() {
    if (!FirstSizePending || !Shown)
        return;
    if (IsMaximized(*this) || size() != Requested) {
        FirstSizePending = false;
        return;
    }
    const QMargins margins =
        windowHandle() != nullptr ? windowHandle()->frameMargins() : QMargins();
    if (!margins.isNull())
        ApplyFirstSize();
}

void FrameWindow::ApplyFirstSize() {
    if (!FirstSizePending || IsMaximized(*this)) {
        FirstSizePending = false;
        return;
    }
    const QMargins margins =
        windowHandle() != nullptr ? windowHandle()->frameMargins() : QMargins();
    const QSize decorations(margins.left() + margins.right(), margins.top() + margins.bottom());
    Requested = Outer - decorations + FormShortfall(Outer - decorations);
    FirstSizePending = margins.isNull();
    resize(Requested);
}

// How much wider and taller than the client area the form's controls reach: nothing at the
// dialog font the outer size was made for; more where the font's base units are larger.
QSize FrameWindow::FormShortfall(QSize inner) const {
    const QWidget* form = centralWidget();
    if (form == nullptr)
        return {};
    const QSize clientArea = inner - (size() - form->size());
    const QRect content = form->childrenRect();
    return {std::max(0, content.right() + 1 - clientArea.width()),
            std::max(0, content.bottom() + 1 - clientArea.height())};
}

QtFramePeer::QtFramePeer(WindowEvents& events, const FrameAttributes& attributes)
    : Events(events), Window(new FrameWindow(this, attributes.Width > 0 && attributes.Height > 0
                                                       ? QSize(attributes.Width, attributes.Height)
                                                       : QSize())) {
    Window->setProperty(FrameProperty, true);
    Window->setWindowTitle(ToQString(attributes.Title));
    Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                            Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                            Qt::WindowCloseButtonHint;
    if (attributes.Buttons == FrameButtons::MinimizeAndMaximize)
        flags |= Qt::WindowMaximizeButtonHint;
    Window->setWindowFlags(flags);
    if (attributes.Icon != nullptr)
        Window->setWindowIcon(ToIcon(*attributes.Icon));
    if (attributes.Menu != nullptr) {
        QMenuBar* bar = Window->menuBar();
        bar->setNativeMenuBar(false);
        bar->installEventFilter(Window);
        for (const MenuItemTemplate& item : attributes.Menu->Items) {
            QAction* action = bar->addAction(ToQString(item.Text));
            const int id = item.CommandId;
            QObject::connect(action, &QAction::triggered, Window,
                             [window = Window.data(), id] { window->Choose(id); });
        }
    }
}

QtFramePeer::~QtFramePeer() {
    if (Window != nullptr) {
        Window->Detach();
        Window->hide();
        Window->deleteLater();
    }
}

void QtFramePeer::Show() {
    if (Window != nullptr) {
        Window->showNormal();
        Window->activateWindow();
    }
}

void QtFramePeer::Destroy() {
    if (Window != nullptr)
        Window->hide();
}

std::unique_ptr<DialogPeer> QtFramePeer::CreateClient(WindowEvents& events,
                                                      const DialogTemplate& dialog) {
    auto* client = new DialogWindow(Window, Qt::Widget);
    auto peer = std::make_unique<QtDialogPeer>(events, dialog, client);
    Window->setCentralWidget(client);
    // One dialog font for the whole window: the menu bar's too.
    if (QWidget* bar = Window->menuWidget())
        bar->setFont(client->font());
    return peer;
}

} // namespace merniks::qt
