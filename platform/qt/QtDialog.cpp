/*
 * Builds a dialog's widgets from its template and carries events between them and the program.
 * Widgets, control peers and the manager's answers share the template's index, so a position found
 * in one serves in the others. The relay filters the application's events and brings focus changes
 * and key presses to the dialog peer, where HandleKey turns keys into focus moves, clicks, copies
 * or commands. Leaving and ComingBack save and restore the focused control and its selection
 * around a loss of activation or a modal box. Button signals also go through the relay, which the
 * destructor detaches, so late ones find no peer.
 */
#include "platform/qt/QtDialog.h"

#include "platform/qt/AccessibleWidgets.h"
#include "platform/qt/DialogControls.h"
#include "platform/qt/DialogKeys.h"
#include "platform/qt/DialogLooks.h"
#include "platform/qt/FocusKeeper.h"
#include "platform/qt/QtText.h"
#include "platform/qt/WidgetText.h"

#include "platform/ElisionRule.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QEventLoop>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include <map>
#include <utility>

namespace merniks::qt {

namespace {

// Gives the program one control by casting the widget to the kind that has the property asked for.
// A setter that does not fit the kind, or whose widget is gone, does nothing.
class QtControlPeer final : public ControlPeer {
public:
    QtControlPeer(QtDialogPeer& dialog, int index, QWidget* widget)
        : Dialog(dialog), Index(index), Widget(widget) {}

    std::string Text() const override { return ToUtf8(WidgetText(Widget)); }

    // DialogLabel is tried before QLabel, whose cast would match it too and bypass SetWholeText.
    void SetText(std::string_view text) override {
        const QString value = ToQString(text);
        if (auto* label = qobject_cast<DialogLabel*>(Widget))
            label->SetWholeText(value);
        else if (auto* label = qobject_cast<QLabel*>(Widget))
            label->setText(value);
        else if (auto* edit = dynamic_cast<DialogEdit*>(Widget.data()))
            edit->SetProgramText(value);
        else if (auto* button = qobject_cast<QAbstractButton*>(Widget))
            button->setText(value);
        else if (auto* group = qobject_cast<QGroupBox*>(Widget))
            group->setTitle(value);
    }

    bool IsChecked() const override {
        auto* button = qobject_cast<QAbstractButton*>(Widget);
        return button != nullptr && button->isChecked();
    }

    void SetChecked(bool checked) override {
        auto* button = qobject_cast<QAbstractButton*>(Widget);
        if (button == nullptr || !button->isCheckable())
            return;
        // The program may uncheck a radio button, which its exclusive group alone would refuse.
        QButtonGroup* group = button->group();
        const bool exclusive = group != nullptr && group->exclusive();
        if (exclusive && !checked)
            group->setExclusive(false);
        button->setChecked(checked);
        if (exclusive && !checked)
            group->setExclusive(true);
        // setChecked does not emit clicked, the signal GroupRadioButtons listens to, so the dialog
        // is told here.
        Dialog.CheckSetByProgram(Index, checked);
    }

    void SetReadOnly(bool readOnly) override {
        if (auto* edit = qobject_cast<QLineEdit*>(Widget)) {
            edit->setReadOnly(readOnly);
            ShowReadOnly(*edit, readOnly);
        }
    }

private:
    QtDialogPeer& Dialog;
    int Index;
    // The widget belongs to its parent window and can go before this peer does; the pointer then
    // turns null.
    QPointer<QWidget> Widget;
};

} // namespace

bool DialogSignalRelay::eventFilter(QObject* watched, QEvent* event) {
    if (Peer == nullptr)
        return false;
    // Only noted: the event still goes on to its widget.
    if (event->type() == QEvent::FocusIn)
        Peer->NoteFocus(watched);
    if (event->type() == QEvent::KeyPress)
        return Peer->HandleKey(watched, static_cast<const QKeyEvent&>(*event));
    return false;
}

// Only once the window system reports the normal state: a size set before that would not match
// the state it still has there.
void DialogWindow::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && Hub != nullptr && Hub->GetPeer() != nullptr) {
        if (isActiveWindow())
            Hub->GetPeer()->ComingBack();
        else
            Hub->GetPeer()->Leaving(false);
    }
    // Spontaneous means the change came from the window system. A window whose NormalSize was
    // never set, such as one of fixed size, is left alone.
    if (event->type() == QEvent::WindowStateChange && event->spontaneous() &&
        NormalSize.isValid() && (windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)) == 0)
        resize(NormalSize);
}

void DialogWindow::closeEvent(QCloseEvent* event) {
    // Refused, so that Qt does not close the window itself; what follows is up to whoever answers
    // the request.
    event->ignore();
    if (Hub != nullptr && Hub->GetPeer() != nullptr)
        Hub->GetPeer()->CloseRequested();
}

QtDialogPeer::QtDialogPeer(WindowEvents& events, const DialogTemplate& dialog, DialogWindow* window)
    : Events(events), Template(dialog), Manager(dialog.Controls), WindowWidget(window),
      Hub(new DialogSignalRelay(this)) {
    WindowWidget->Hub = Hub;
    WindowWidget->setProperty(DialogProperty, true);
    InstallAccessibleInterfaces();
    Build();
    // Installed last, once Widgets and Peers are filled, because the handlers behind the filter
    // index into them.
    qApp->installEventFilter(Hub);
}

QtDialogPeer::~QtDialogPeer() {
    if (ModalLoop != nullptr)
        ModalLoop->exit(CancelCommand);
    // A button's handler may destroy the dialog while the relay and the window are still on the
    // call stack. The way back to this object is therefore cut now, and both are deleted later
    // from the event loop.
    Hub->Detach();
    Hub->deleteLater();
    // Hidden at once, since the deletion waits for the event loop.
    if (WindowWidget != nullptr) {
        WindowWidget->hide();
        WindowWidget->deleteLater();
    }
}

void QtDialogPeer::Build() {
    const QFont font = StandInFont(Template.FontName, Template.FontPoints);
    WindowWidget->setFont(font);
    // The units are measured from the font and every control's rectangle is converted with them,
    // so the font has to be settled first.
    DialogBaseUnits = MeasureBaseUnits(font);
    const int count = static_cast<int>(Template.Controls.size());
    Widgets.resize(count);
    Peers.resize(count);
    for (int i = 0; i < count; ++i) {
        const ControlTemplate& control = Template.Controls[i];
        QWidget* widget = MakeControl(i);
        widget->setGeometry(ToQRect(DialogBaseUnits, control.X, control.Y, control.Cx, control.Cy));
        widget->setProperty(ControlIdProperty, control.Id);
        // Click focus at most: Qt's own Tab order passes such widgets over, which leaves keyboard
        // moves to the manager through HandleKey.
        widget->setFocusPolicy(Manager.CanTakeFocus(i) ? Qt::ClickFocus : Qt::NoFocus);
        Widgets[i] = widget;
        Peers[i] = std::make_unique<QtControlPeer>(*this, i, widget);
    }
    // Radio groups and label buddies link controls to each other, so all the widgets must exist by
    // now.
    GroupRadioButtons();
    DescribeForReaders();
    // Negative when no control is a tab stop. The window is not shown yet; Qt remembers the choice
    // and applies it when the window becomes active.
    const int first = Manager.FirstTabStop();
    if (first >= 0)
        Widgets[first]->setFocus(Qt::OtherFocusReason);
}

QWidget* QtDialogPeer::MakeControl(int index) {
    const ControlTemplate& control = Template.Controls[index];
    const QString text = ToQString(control.Text);
    QWidget* parent = WindowWidget;
    switch (control.Kind) {
    case ControlKind::PushButton: {
        auto* button = HasStyle(control.Style, Flat) ? new DialogFlatButton(text, parent)
                                                     : new QPushButton(text, parent);
        // Keeps Qt from making a button the default by itself; what a key presses is decided in
        // HandleKey.
        button->setAutoDefault(false);
        const int id = control.Id;
        // The id is copied and the relay is the connection's context, so the handler never holds
        // this peer directly. Between the peer's end and the relay's deletion a click finds a null
        // peer and is dropped.
        QObject::connect(button, &QPushButton::clicked, Hub, [hub = Hub.data(), id] {
            if (hub->GetPeer() != nullptr)
                hub->GetPeer()->Command(id);
        });
        return button;
    }
    case ControlKind::StaticText: {
        auto* label = new DialogLabel(text, MayElide(control), parent);
        label->setTextFormat(Qt::PlainText);
        label->setWordWrap(true);
        label->setAlignment(
            (HasStyle(control.Style, TextCentered) ? Qt::AlignHCenter : Qt::AlignLeft) |
            Qt::AlignTop);
        return label;
    }
    case ControlKind::Edit: {
        auto* edit = new DialogEdit(parent, control.Style);
        edit->SetProgramText(text);
        edit->setFrame(HasStyle(control.Style, Border) || HasStyle(control.Style, ClientEdge));
        return edit;
    }
    case ControlKind::GroupBox:
        return new DialogGroupBox(text, parent);
    case ControlKind::AutoCheckBox:
        return new DialogCheckBox(text, parent);
    case ControlKind::AutoRadioButton:
        return new DialogRadioButton(text, parent);
    }
    // A kind outside the list still gets an empty widget, so the indexes stay in step with the
    // template.
    return new QWidget(parent);
}

void QtDialogPeer::Show() {
    if (WindowWidget != nullptr)
        WindowWidget->show();
}

void QtDialogPeer::Destroy() {
    // Hides only; the window is deleted with this peer.
    if (WindowWidget != nullptr)
        WindowWidget->hide();
}

// The first control with the id wins when several share it. NoControlId finds nothing, even though
// controls may carry it. The peer returned stays owned by the dialog.
ControlPeer* QtDialogPeer::Control(int id) {
    for (std::size_t i = 0; i < Template.Controls.size(); ++i)
        if (Template.Controls[i].Id == id && id != NoControlId)
            return Peers[i].get();
    return nullptr;
}

void QtDialogPeer::Announce(std::string_view text) {
    if (ReaderNotice* notice = ReaderNotice::Of(WindowWidget))
        notice->Say(ToQString(text));
}

int QtDialogPeer::RunModal() {
    // Made before the dialog is shown, so the owner notes its focus while it still has it. Being
    // the first local, it ends after the hide below, and only then is the owner activated again.
    // With a parent that is no DialogWindow, it gives the focus back to the widget that had it.
    const FocusKeeper focus(dynamic_cast<DialogWindow*>(WindowWidget->parentWidget()));
    WindowWidget->setWindowModality(Qt::ApplicationModal);
    WindowWidget->show();
    WindowWidget->activateWindow();
    QEventLoop loop;
    // Lets EndModal reach the loop, which lives on this stack frame; the pointer is cleared once
    // the loop returns.
    ModalLoop = &loop;
    const int result = loop.exec();
    ModalLoop = nullptr;
    WindowWidget->hide();
    return result;
}

void QtDialogPeer::EndModal(int result) {
    // Outside RunModal there is no loop to end and the result is dropped. Inside it, RunModal goes
    // on only after the calling handler has returned.
    if (ModalLoop != nullptr)
        ModalLoop->exit(result);
}

// The filter sees focus changes in all the program's windows; only widgets inside this dialog
// count. The note outlasts the focus, so Leaving and the menu bar can still use it after the focus
// has gone elsewhere.
void QtDialogPeer::NoteFocus(QObject* receiver) {
    auto* widget = qobject_cast<QWidget*>(receiver);
    if (widget != nullptr && WindowWidget != nullptr && WindowWidget->isAncestorOf(widget))
        WindowWidget->LastFocused = widget;
}

int QtDialogPeer::FocusedIndex() const {
    return IndexOf(QApplication::focusWidget());
}

int QtDialogPeer::IndexOf(const QWidget* widget) const {
    // Without the null test, no focus at all would match the emptied entry of a destroyed widget.
    for (std::size_t i = 0; i < Widgets.size(); ++i)
        if (widget != nullptr && Widgets[i] == widget)
            return static_cast<int>(i);
    return -1;
}

// A caret with nothing selected is kept as an empty range: at position 3 it gives 3 to 3, while
// three characters selected from 2 give 2 to 5. Other controls, and index -1, get no range.
FocusSpot QtDialogPeer::SpotOf(int index) const {
    FocusSpot spot{index, std::nullopt};
    const auto* field =
        index >= 0 ? qobject_cast<const QLineEdit*>(Widgets[static_cast<std::size_t>(index)].data())
                   : nullptr;
    if (field == nullptr)
        return spot;
    // Asked first because selectionStart is -1 when nothing is selected.
    if (field->hasSelectedText())
        spot.Selection = TextSelection{field->selectionStart(), field->selectionEnd()};
    else
        spot.Selection = TextSelection{field->cursorPosition(), field->cursorPosition()};
    return spot;
}

void QtDialogPeer::Leaving(bool forBox) {
    int focused = FocusedIndex();
    // The focus may already have moved to another window or the menu bar; the last control focused
    // here then stands for it.
    if (focused < 0 && WindowWidget != nullptr)
        focused = IndexOf(WindowWidget->LastFocused);
    Return.Left(SpotOf(focused));
    // Only ever raised here: a box that opens calls with true, and the loss of activation that
    // follows calls with false and must not undo it.
    BoxOpen = BoxOpen || forBox;
}

// What it gives back is noted as left, so that a later activation finds it as it is now.
void QtDialogPeer::ComingBack() {
    const FormComesBack how = BoxOpen ? FormComesBack::ModalBoxClosed : FormComesBack::Reactivated;
    // The kept control may have been hidden, disabled or destroyed in the meantime, so its state
    // is checked now and passed along with the question of where to go.
    const int kept = Return.KeptControl();
    const QWidget* keptWidget =
        kept >= 0 ? Widgets[static_cast<std::size_t>(kept)].data() : nullptr;
    const FocusSpot spot = Return.Back(
        how, Manager, keptWidget != nullptr && keptWidget->isVisible() && keptWidget->isEnabled());
    if (spot.Control < 0)
        return;
    QWidget* widget = Widgets[static_cast<std::size_t>(spot.Control)];
    if (widget == nullptr)
        return;
    // Qt's line edit selects all its text when focus comes by Tab, so that reason is used only
    // when there is no range to restore. A widget that already has the focus is not focused again.
    if (QApplication::focusWidget() != widget)
        widget->setFocus(spot.Selection ? Qt::ActiveWindowFocusReason : Qt::TabFocusReason);
    if (auto* field = qobject_cast<QLineEdit*>(widget); field != nullptr && spot.Selection) {
        // Qt takes a start and a length: 2 to 5 becomes setSelection(2, 3), and 3 to 3 just puts
        // the caret at 3.
        const TextSelection selection = *spot.Selection;
        if (selection.Start == selection.End)
            field->setCursorPosition(selection.End);
        else
            field->setSelection(selection.Start, selection.End - selection.Start);
    }
    Return.Left(SpotOf(spot.Control));
}

bool QtDialogPeer::HandleKey(QObject* receiver, const QKeyEvent& event) {
    // The filter is application-wide, so keys meant for another window, or for an object that is
    // no widget, pass through untouched.
    auto* target = qobject_cast<QWidget*>(receiver);
    if (target == nullptr || WindowWidget == nullptr ||
        (target != WindowWidget && !WindowWidget->isAncestorOf(target)))
        return false;
    if (IsCopyChord(ToKeyChord(event)))
        return CopyText();
    const std::optional<DialogKey> key = ToDialogKey(event);
    if (!key)
        return false;
    // The index is -1 when none of the dialog's controls has the focus.
    const DialogAction action = Manager.HandleKey(*key, FocusedIndex());
    switch (action.What) {
    case DialogAction::Kind::None:
        // Not a key for the dialog at this spot: the focused widget gets it as usual.
        return false;
    case DialogAction::Kind::MoveFocus:
        // The style shows focus cues once the keyboard has moved the focus.
        WindowWidget->window()->setAttribute(Qt::WA_KeyboardFocusChange);
        Widgets[action.Control]->setFocus(Qt::TabFocusReason);
        if (action.CheckRadio)
            CheckRadio(action.Control);
        return true;
    case DialogAction::Kind::PressButton:
        // The handler may destroy this dialog: nothing of it is touched afterwards.
        if (auto* button = qobject_cast<QAbstractButton*>(Widgets[action.Control]))
            button->click();
        return true;
    case DialogAction::Kind::Command:
        Events.OnCommand(action.CommandId);
        return true;
    }
    return false;
}

// Ctrl+C where no text is selected copies the dialog's own text; a field with a selection
// keeps its own copy.
bool QtDialogPeer::CopyText() {
    const auto* edit = qobject_cast<const QLineEdit*>(QApplication::focusWidget());
    const std::optional<std::string> text =
        Events.TextToCopy(FocusedIndex(), edit != nullptr && edit->hasSelectedText());
    // Returning false sends the chord on to the focused widget.
    if (!text)
        return false;
    QGuiApplication::clipboard()->setText(ToQString(*text));
    return true;
}

void QtDialogPeer::CheckRadio(int index) {
    if (auto* radio = qobject_cast<QAbstractButton*>(Widgets[index])) {
        // The exclusive group unchecks the others. No clicked signal comes of this, so the manager
        // is told directly.
        radio->setChecked(true);
        Manager.CheckedByUser(index);
    }
}

// The auto radio buttons of one template group check each other out, and a click leaves the
// clicked one checked.
void QtDialogPeer::GroupRadioButtons() {
    std::map<int, QButtonGroup*> groups;
    for (std::size_t i = 0; i < Widgets.size(); ++i) {
        auto* radio = qobject_cast<QRadioButton*>(Widgets[i]);
        if (radio == nullptr)
            continue;
        // The group's first index serves as its key: if radio buttons 4, 5 and 6 form a group,
        // each looks up 4 and they share one QButtonGroup.
        const int first = Manager.GroupOf(static_cast<int>(i)).front();
        // A reference into the map, null for a new key, so the group made below is found by the
        // next member.
        QButtonGroup*& group = groups[first];
        if (group == nullptr)
            group = new QButtonGroup(WindowWidget);
        group->addButton(radio);
        // Emitted for clicks and not for setChecked, so checks set by the program do not arrive
        // here as the user's.
        QObject::connect(radio, &QAbstractButton::clicked, Hub,
                         [hub = Hub.data(), index = static_cast<int>(i)] {
                             if (hub->GetPeer() != nullptr)
                                 hub->GetPeer()->RadioCheckedByUser(index);
                         });
    }
}

// Fields take their names from their labels as buddies; the rest of what readers are told
// comes from our own accessible interfaces over the layer's model.
void QtDialogPeer::DescribeForReaders() {
    // A dialog that is a window of its own is described differently from a form placed inside
    // another window.
    AccessibilityModel model = BuildAccessibilityModel(
        Template, WindowWidget->isWindow() ? DialogUse::Window : DialogUse::Client);
    for (std::size_t i = 0; i < Widgets.size(); ++i) {
        const int label = model.Controls[i].LabelledBy;
        if (Template.Controls[i].Kind == ControlKind::Edit && label != NoAccessible)
            if (auto* buddy = qobject_cast<QLabel*>(Widgets[static_cast<std::size_t>(label)]))
                buddy->setBuddy(Widgets[i]);
    }
    // The model is moved away here, so the loop that reads its labels has to come first.
    new DialogAccessibility(WindowWidget, std::move(model), Widgets);
    new ReaderNotice(WindowWidget);
}

} // namespace merniks::qt
