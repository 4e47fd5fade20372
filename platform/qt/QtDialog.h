#pragma once

#include "platform/Backend.h"
#include "platform/DialogManager.h"
#include "platform/FocusReturn.h"
#include "platform/qt/DialogUnits.h"

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <memory>
#include <optional>
#include <vector>

class QEventLoop;
class QKeyEvent;

namespace merniks::qt {

// Property names by which the robot finds our windows and controls.
inline constexpr char ControlIdProperty[] = "merniksControlId";
inline constexpr char DialogProperty[] = "merniksDialog";
inline constexpr char FrameProperty[] = "merniksFrame";

class QtDialogPeer;

// Receives the dialog's widget signals and, ahead of every widget, its keys. Outlives the peer
// until the event loop deletes it, so a handler may destroy the dialog from inside a signal.
class DialogSignalRelay final : public QObject {
public:
    explicit DialogSignalRelay(QtDialogPeer* peer) : Peer(peer) {}
    void Detach() { Peer = nullptr; }
    QtDialogPeer* GetPeer() const { return Peer; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QtDialogPeer* Peer;
};

// The dialog's own window: reports the close message instead of closing by itself.
class DialogWindow final : public QWidget {
    Q_OBJECT
public:
    DialogWindow(QWidget* parent, Qt::WindowFlags flags) : QWidget(parent, flags) {}
    QPointer<DialogSignalRelay> Hub;
    QPointer<QWidget> LastFocused; // the control that had the focus last
    QSize NormalSize; // where set, the size the window takes back when it is no longer maximised

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
};

class QtDialogPeer final : public DialogPeer {
public:
    // Builds every control of the template inside `window`, in template order.
    QtDialogPeer(WindowEvents& events, const DialogTemplate& dialog, DialogWindow* window);
    ~QtDialogPeer() override;

    void Show() override;
    void Destroy() override;
    ControlPeer* Control(int id) override;
    void Announce(std::string_view text) override;
    int RunModal() override;
    void EndModal(int result) override;

    QWidget* Window() const { return WindowWidget; }
    BaseUnits Units() const { return DialogBaseUnits; }

    bool HandleKey(QObject* receiver, const QKeyEvent& event);
    void NoteFocus(QObject* receiver);
    // The dialog is left, for a modal box (`forBox`) or another window: the control with the
    // focus is noted, or the one that had it last where the menu bar only borrowed it. While a
    // box it opened is open, coming back is the box closing.
    void Leaving(bool forBox);
    // The dialog comes back: the focus goes to the control the layer names.
    void ComingBack();
    void BoxClosed() { BoxOpen = false; }
    void Command(int id) { Events.OnCommand(id); }
    void CloseRequested() { Events.OnCloseRequest(); }
    // A click or a reader's action checked an auto radio button.
    void RadioCheckedByUser(int index) { Manager.CheckedByUser(index); }
    void CheckSetByProgram(int index, bool checked) { Manager.CheckSetByProgram(index, checked); }

private:
    void Build();
    QWidget* MakeControl(int index);
    int FocusedIndex() const;
    int IndexOf(const QWidget* widget) const;
    FocusSpot SpotOf(int index) const;
    bool CopyText();
    void CheckRadio(int index);
    void GroupRadioButtons();
    void DescribeForReaders();

    WindowEvents& Events;
    const DialogTemplate& Template;
    DialogManager Manager; // its tab stops follow the radio buttons' checks
    QPointer<DialogWindow> WindowWidget;
    QPointer<DialogSignalRelay> Hub;
    BaseUnits DialogBaseUnits{};
    std::vector<QPointer<QWidget>> Widgets; // by template index
    std::vector<std::unique_ptr<ControlPeer>> Peers;
    QEventLoop* ModalLoop = nullptr;
    FocusReturn Return;
    bool BoxOpen = false;
};

} // namespace merniks::qt
