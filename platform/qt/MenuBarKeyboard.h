#pragma once

#include "platform/MenuBarKeys.h"

#include <QObject>
#include <QPointer>

#include <functional>

class QKeyEvent;
class QMenuBar;
class QWidget;

namespace merniks::qt {

// Carries out the layer's menu-bar keyboard for one main window: it sees the window's keys and
// clicks ahead of every widget, tells the layer's machine what they are, and does what it
// answers: the bar's highlight, its keyboard focus, the focus back, the command chosen.
class MenuBarKeyboard final : public QObject {
public:
    MenuBarKeyboard(QWidget* window, QMenuBar* bar, const MenuTemplate& menu,
                    std::function<void(int)> choose);
    ~MenuBarKeyboard() override;
    MenuBarKeyboard(const MenuBarKeyboard&) = delete;
    MenuBarKeyboard& operator=(const MenuBarKeyboard&) = delete;

    // An item was chosen with the mouse or its Alt chord: the mode, if on, ends with it.
    void ItemChosen();
    bool Active() const { return Keys.Active(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool OnKey(QKeyEvent& event);
    void CarryOut(MenuStep step);
    void FocusBack();

    QWidget* Window;
    QPointer<QMenuBar> Bar;
    const MenuTemplate& Menu;
    std::function<void(int)> Choose;
    MenuBarKeys Keys;
    bool AltAlone = false;       // Alt is down and nothing else happened since
    QPointer<QWidget> Returning; // the control that had the focus when the mode began
};

} // namespace merniks::qt
