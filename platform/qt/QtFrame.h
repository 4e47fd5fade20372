#pragma once

#include "platform/Backend.h"
#include "platform/DialogUnits.h"

#include <QMainWindow>
#include <QPointer>

#include <memory>

namespace merniks::qt {

class FrameWindow;
class MenuBarKeyboard;
class X11WindowStates;

class QtFramePeer final : public FramePeer {
public:
    QtFramePeer(WindowEvents& events, const FrameAttributes& attributes);
    ~QtFramePeer() override;

    void Show() override;
    void Destroy() override;
    std::unique_ptr<DialogPeer> CreateClient(WindowEvents& events,
                                             const DialogTemplate& dialog) override;

    void CloseRequested() { Events.OnCloseRequest(); }
    void Command(int id) { Events.OnCommand(id); }

private:
    WindowEvents& Events;
    QPointer<FrameWindow> Window;
};

// The main window: reports the close message instead of closing by itself, and takes the outer
// size (title bar and borders included) that was asked for on first show, or more where the form
// would not fit in it. After that the user and the window manager size it.
class FrameWindow final : public QMainWindow {
public:
    FrameWindow(QtFramePeer* peer, QSize outer);
    ~FrameWindow() override;
    void Detach() { Peer = nullptr; }
    void Command(int id) {
        if (Peer != nullptr)
            Peer->Command(id);
    }
    void Choose(int id); // a menu item
    // The menu bar's keyboard, for the menu the bar was built from.
    void KeepMenuKeyboard(const MenuTemplate& menu);
    // Without a maximise box the window is never maximised: where the window manager offers
    // maximise all the same, the window goes back to its normal state and size.
    void NeverMaximise() { Maximisable = false; }
    // The client's template and the base units it is laid out in, for the first size.
    void SetClientLayout(const DialogTemplate& dialog, BaseUnits units) {
        ClientTemplate = &dialog;
        ClientUnits = units;
    }

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool event(QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;

private:
    void KeepFirstSize();
    void ApplyFirstSize();
    QSize FormShortfall(QSize inner) const; // inner: the frame without decorations

    QtFramePeer* Peer;
    QSize Outer;
    bool Shown = false;
    bool FirstSizePending;
    QSize Requested;                         // the size last set for the first show
    MenuBarKeyboard* MenuKeyboard = nullptr; // a child: the window deletes it
    bool Maximisable = true;
    const DialogTemplate* ClientTemplate = nullptr;
    BaseUnits ClientUnits;
    QSize NormalSize;       // the size last seen in the normal state
    bool Restoring = false; // a maximise was undone: the next size given is answered
    std::unique_ptr<X11WindowStates> States; // under X11, for a window never maximised
};

} // namespace merniks::qt
