#pragma once

#include <QApplication>
#include <QPointer>
#include <QWidget>

namespace merniks::qt {

// While a modal box is open the focus is in the box; when it closes, the control that had the
// focus before gets it back, in a window that is active again.
class FocusKeeper {
public:
    FocusKeeper() : Focused(QApplication::focusWidget()) {}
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
