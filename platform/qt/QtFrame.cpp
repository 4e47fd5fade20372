#include "platform/qt/QtFrame.h"

#include "platform/qt/QtDialog.h"
#include "platform/qt/QtIcon.h"
#include "platform/qt/QtText.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMenuBar>

namespace merniks::qt {

FrameWindow::FrameWindow(QtFramePeer* peer, QSize outer)
    : Peer(peer), Outer(outer), OuterPending(outer.isValid()) {
    if (OuterPending)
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
    if (watched == menuWidget() && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape && MenuReturn != nullptr) {
        LeaveMenuBar();
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

void FrameWindow::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    KeepOuterSize();
}

void FrameWindow::moveEvent(QMoveEvent* event) {
    QMainWindow::moveEvent(event);
    KeepOuterSize();
}

void FrameWindow::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    KeepOuterSize();
}

// The decorations are known only once the window manager has framed the window.
void FrameWindow::KeepOuterSize() {
    if (!OuterPending || !isVisible())
        return;
    const QSize decorations = frameGeometry().size() - geometry().size();
    if (!decorations.isNull()) {
        OuterPending = false;
        resize(Outer - decorations);
    }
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
                             [window = Window.data(), id] { window->Command(id); });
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
    return peer;
}

} // namespace merniks::qt
