#include "platform/qt/QtFrame.h"

#include "platform/qt/MenuBarKeyboard.h"
#include "platform/qt/QtDialog.h"
#include "platform/qt/QtIcon.h"
#include "platform/qt/QtText.h"
#include "platform/qt/X11WindowStates.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMenuBar>
#include <QProxyStyle>
#include <QResizeEvent>
#include <QStyleOptionMenuItem>
#include <QWindow>

#include <algorithm>

namespace merniks::qt {

namespace {

// The bar's keyboard mode is the frame's own (MenuBarKeyboard), not the toolkit's Alt handling.
// An item the keyboard highlights is drawn pressed while the bar has the focus; a selected item
// alone the style draws as nothing.
class MenuBarStyle final : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returned) const override {
        if (hint == SH_MenuBar_AltKeyNavigation)
            return 0;
        return QProxyStyle::styleHint(hint, option, widget, returned);
    }
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override {
        const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
        if (element == CE_MenuBarItem && item != nullptr && widget != nullptr &&
            widget->hasFocus() && (item->state & State_Selected) != 0) {
            QStyleOptionMenuItem shown(*item);
            shown.state |= State_Sunken;
            QProxyStyle::drawControl(element, &shown, painter, widget);
            return;
        }
        QProxyStyle::drawControl(element, option, painter, widget);
    }
};

} // namespace

FrameWindow::FrameWindow(QtFramePeer* peer, QSize outer)
    : Peer(peer), Outer(outer), FirstSizePending(outer.isValid()) {
    if (FirstSizePending)
        resize(outer);
}

FrameWindow::~FrameWindow() = default;

void FrameWindow::KeepMenuKeyboard(const MenuTemplate& menu) {
    MenuKeyboard = new MenuBarKeyboard(this, menuBar(), menu, [this](int id) { Command(id); });
}

void FrameWindow::closeEvent(QCloseEvent* event) {
    event->ignore();
    if (Peer != nullptr)
        Peer->CloseRequested();
}

// The item was chosen: its highlight goes before the command, which may open a modal box.
void FrameWindow::Choose(int id) {
    if (MenuKeyboard != nullptr)
        MenuKeyboard->ItemChosen();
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
        if (!Maximisable)
            States = X11WindowStates::For(this);
        ApplyFirstSize();
    }
}

void FrameWindow::moveEvent(QMoveEvent* event) {
    QMainWindow::moveEvent(event);
    if (States != nullptr)
        States->Moved();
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

// Only the window system maximises it (its title bar, a tool of the user's). It may give the
// maximised size after it reports the state: the first size given after that is answered with
// the size the window had.
void FrameWindow::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    if (Maximisable || States != nullptr || event->type() != QEvent::WindowStateChange ||
        !event->spontaneous() || !IsMaximized(*this))
        return;
    setWindowState(windowState() & ~(Qt::WindowMaximized | Qt::WindowFullScreen));
    if (NormalSize.isValid()) {
        Restoring = true;
        resize(NormalSize);
    }
}

void FrameWindow::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    if (States != nullptr) {
        States->Resized();
        return;
    }
    if (Restoring) {
        Restoring = false;
        if (size() != NormalSize)
            resize(NormalSize);
        return;
    }
    if (!IsMaximized(*this))
        NormalSize = size();
}

// How much wider and taller the client area must be for the form's controls, with the
// template's margins on a side that grows: nothing at the dialog font the outer size was made
// for; more where the font's base units are larger.
QSize FrameWindow::FormShortfall(QSize inner) const {
    const QWidget* form = centralWidget();
    if (form == nullptr || ClientTemplate == nullptr)
        return {};
    const QSize clientArea = inner - (size() - form->size());
    const PixelSize growth = GrowthToShowControls(*ClientTemplate, ClientUnits,
                                                  {clientArea.width(), clientArea.height()});
    return {growth.Width, growth.Height};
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
    else
        Window->NeverMaximise();
    Window->setWindowFlags(flags);
    if (attributes.Icon != nullptr)
        Window->setWindowIcon(ToIcon(*attributes.Icon));
    if (attributes.Menu != nullptr) {
        QMenuBar* bar = Window->menuBar();
        bar->setNativeMenuBar(false);
        auto* style = new MenuBarStyle;
        style->setParent(bar);
        bar->setStyle(style);
        for (const MenuItemTemplate& item : attributes.Menu->Items) {
            QAction* action = bar->addAction(ToQString(item.Text));
            const int id = item.CommandId;
            QObject::connect(action, &QAction::triggered, Window,
                             [window = Window.data(), id] { window->Choose(id); });
        }
        Window->KeepMenuKeyboard(*attributes.Menu);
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
    Window->SetClientLayout(dialog, peer->Units());
    // One dialog font for the whole window: the menu bar's too.
    if (QWidget* bar = Window->menuWidget())
        bar->setFont(client->font());
    return peer;
}

} // namespace merniks::qt
