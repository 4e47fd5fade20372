#pragma once

#include "platform/qt/QtDialog.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>

namespace merniks::qt {

// While a modal box is open the focus is in the box; when it closes, the owner dialog comes back
// as the layer says, in a window that is active again. A box with no dialog of ours for owner
// gives the focus back to the widget that had it.
class FocusKeeper {
public:
    explicit FocusKeeper(DialogWindow* owner) : Owner(owner), Focused(QApplication::focusWidget()) {
        if (QtDialogPeer* peer = Peer())
            peer->Leaving(true);
    }
    ~FocusKeeper() {
        if (QtDialogPeer* peer = Peer()) {
            Owner->window()->activateWindow();
            peer->ComingBack();
            peer->BoxClosed();
            return;
        }
        if (Focused == nullptr)
            return;
        Focused->window()->activateWindow();
        Focused->setFocus(Qt::ActiveWindowFocusReason);
    }
    FocusKeeper(const FocusKeeper&) = delete;
    FocusKeeper& operator=(const FocusKeeper&) = delete;

private:
    QtDialogPeer* Peer() const {
        return Owner != nullptr && Owner->Hub != nullptr ? Owner->Hub->GetPeer() : nullptr;
    }

    QPointer<DialogWindow> Owner;
    QPointer<QWidget> Focused;
};

} // namespace merniks::qt
