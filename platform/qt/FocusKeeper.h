#pragma once

#include "platform/qt/QtDialog.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>

namespace merniks::qt {

// While a modal box is open the focus is in the box; when it closes, the control that had the
// focus before gets it back, in a window that is active again. A box opened from the menu bar
// gives the focus back to the owner's control that had it last: the menu bar only borrows it.
class FocusKeeper {
public:
    explicit FocusKeeper(const DialogWindow* owner) : Focused(QApplication::focusWidget()) {
        if (owner != nullptr && owner->LastFocused != nullptr &&
            (Focused == nullptr || !owner->isAncestorOf(Focused)))
            Focused = owner->LastFocused;
    }
    ~FocusKeeper() {
        if (Focused == nullptr)
            return;
        Focused->window()->activateWindow();
        Focused->setFocus(Qt::ActiveWindowFocusReason);
    }
    FocusKeeper(const FocusKeeper&) = delete;
    FocusKeeper& operator=(const FocusKeeper&) = delete;

private:
    QPointer<QWidget> Focused;
};

} // namespace merniks::qt
