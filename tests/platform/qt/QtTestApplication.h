#pragma once

// What the Qt backend's tests share: an application for the test, events that nothing handles,
// the form shown on its own, and ways to find the program's widgets.

#include "platform/Backend.h"
#include "platform/qt/QtDialog.h"
#include "resources/ControlIds.h"
#include "resources/ProgramResources.h"

#include <QApplication>
#include <QMainWindow>
#include <QWidget>

#include <string>

namespace merniks {

class NoEvents final : public WindowEvents {
public:
    void OnCommand(int) override {}
    void OnCloseRequest() override {}
};

// Qt keeps the arguments by reference, so they live exactly as long as the application does.
template <class Application = QApplication> class TestApplication {
public:
    explicit TestApplication(const char* name) : Name(name) {}

private:
    std::string Name;
    char* Args[2]{Name.data(), nullptr};
    int Count = 1;
    Application App{Count, Args};
};

// The form's window on its own, shown; the peer owns the window.
class ShownForm {
    NoEvents Events;

public:
    ShownForm()
        : Window(new qt::DialogWindow(nullptr, Qt::Window)),
          Peer(Events, *ProgramResources().FindDialog(MainWindowTemplate), Window) {
        Peer.Show();
    }

    qt::DialogWindow* const Window;
    qt::QtDialogPeer Peer;
};

// The control with template id `id` among the window's own children.
inline QWidget* ChildControl(QWidget* window, int id) {
    for (QWidget* child : window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (child->property(qt::ControlIdProperty).toInt() == id)
            return child;
    return nullptr;
}

// The frame window the backend made.
inline QMainWindow* MainFrame() {
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->property(qt::FrameProperty).toBool())
            return qobject_cast<QMainWindow*>(widget);
    return nullptr;
}

} // namespace merniks
