// The accessible interfaces of our dialog controls: they carry the layer's accessibility model
// to readers. A group box holds the rows drawn inside it, a value is named by its column and row,
// a static text labels or describes what its model entry says, radio buttons sit in their group,
// and a popup dialog is a dialog named by its caption and described by its text.

#include "platform/qt/AccessibleWidgets.h"
#include "platform/qt/DialogControls.h"
#include "platform/qt/FieldAccessible.h"
#include "platform/qt/QtDialog.h"
#include "platform/qt/QtText.h"

#include <QAccessibleWidget>

namespace merniks::qt {

namespace {

using Relations = QList<QPair<QAccessibleInterface*, QAccessible::Relation>>;

// The model is looked up through the immediate parent widget, so a control has to be a direct
// child of the dialog window for its entry to be found.
const DialogAccessibility* DataOf(const QWidget* control) {
    return control != nullptr ? DialogAccessibility::Of(control->parentWidget()) : nullptr;
}

// Labelled-by and label-for, as the model of the control's dialog has them.
Relations RelationsOf(const QWidget* control, QAccessible::Relation match) {
    Relations found;
    const DialogAccessibility* data = DataOf(control);
    const AccessibleControl* entry = data != nullptr ? data->Entry(control) : nullptr;
    if (entry == nullptr)
        return found;
    // A control whose widget is gone, or that has no interface, is left out, so the list never
    // holds a null interface.
    const auto add = [&](int other, QAccessible::Relation relation) {
        if (QWidget* widget = data->At(other))
            if (QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(widget))
                found.append({iface, relation});
    };
    // The relation in a pair tells what the other object is to this control: the text that labels
    // it is its Label, and a control it labels is Labelled.
    if ((match & QAccessible::Label) != 0 && entry->LabelledBy != NoAccessible)
        add(entry->LabelledBy, QAccessible::Label);
    if ((match & QAccessible::Labelled) != 0) {
        for (int target : entry->LabelFor)
            add(target, QAccessible::Labelled);
        // A group without a box has no control of its own that LabelFor could name, so the groups
        // are searched for those that this text labels. ReaderGroupAccessible::relations gives the
        // same link from the other side.
        const std::vector<AccessibleGroup>& groups = data->Model().Groups;
        for (std::size_t g = 0; g < groups.size(); ++g)
            if (groups[g].Box == NoAccessible && groups[g].LabelledBy == data->IndexOf(control))
                if (QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(
                        data->GroupObject(static_cast<int>(g))))
                    found.append({iface, QAccessible::Labelled});
    }
    return found;
}

// The model's description of a control, or Qt's own where the model has none.
QString DescriptionOf(const QWidget* control) {
    const DialogAccessibility* data = DataOf(control);
    const AccessibleControl* entry = data != nullptr ? data->Entry(control) : nullptr;
    return entry != nullptr ? ToQString(entry->Description) : QString();
}

// Children of a window or a group box, as a reader walks them.
class ContainerAccessible : public QAccessibleWidget {
public:
    using QAccessibleWidget::QAccessibleWidget;

    // The count, the child at an index and the index of a child all come from a fresh Children()
    // list, so they agree with each other and nothing has to be updated when a widget goes away. A
    // derived class supplies only that list.
    int childCount() const override { return static_cast<int>(Children().size()); }

    QAccessibleInterface* child(int index) const override {
        const QList<QObject*> children = Children();
        return index >= 0 && index < children.size()
                   ? QAccessible::queryAccessibleInterface(children[index])
                   : nullptr;
    }

    int indexOfChild(const QAccessibleInterface* child) const override {
        if (child == nullptr || child->object() == nullptr)
            return -1;
        // Children are matched by the object behind the interface, not by the interface's address.
        // An object that is not in the list gives -1, as indexOf does.
        return static_cast<int>(Children().indexOf(child->object()));
    }

protected:
    // The order of this list is the order in which readers step through the children.
    virtual QList<QObject*> Children() const = 0;
};

// A dialog window: the form inside the frame, or a modal dialog of its own.
class WindowAccessible final : public ContainerAccessible {
public:
    explicit WindowAccessible(QWidget* window)
        : ContainerAccessible(window,
                              window->isWindow() ? QAccessible::Dialog : QAccessible::Client) {}

    // Worked out at each call rather than kept from construction, so the role follows the widget
    // if it becomes a window of its own or stops being one.
    QAccessible::Role role() const override {
        return widget()->isWindow() ? QAccessible::Dialog : QAccessible::Client;
    }

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        // A form inside the frame is never reported as modal, whatever modality its widget has
        // set.
        state.modal = widget()->isWindow() && widget()->windowModality() != Qt::NonModal;
        return state;
    }

    // A window is named by its caption and described by its text; the frame's client by neither.
    QString text(QAccessible::Text t) const override {
        // The window holds the model itself, so it is asked directly; DataOf would look at the
        // window's parent.
        const DialogAccessibility* data = DialogAccessibility::Of(widget());
        if (data == nullptr || (t != QAccessible::Name && t != QAccessible::Description))
            return QAccessibleWidget::text(t);
        return ToQString(t == QAccessible::Name ? data->Model().Name : data->Model().Description);
    }

protected:
    // Its controls in reading order, less those inside a group (the group stands for them
    // where its first member would be), then its notice.
    QList<QObject*> Children() const override {
        QList<QObject*> children;
        const DialogAccessibility* data = DialogAccessibility::Of(widget());
        if (data == nullptr)
            return children;
        const AccessibilityModel& model = data->Model();
        // Say the order is 0, 1, 2, 3, and 1 and 2 are the members of a group without a box. Index
        // 1 is the group's first member and yields the group's object, index 2 yields nothing, and
        // the children are 0, the group, 3. Members of a group with a box yield nothing here, so
        // the box appears only through its own index in the reading order.
        for (int index : model.ReadingOrder) {
            const AccessibleControl& entry = model.Controls[static_cast<std::size_t>(index)];
            QObject* child = data->At(index);
            if (entry.Group != NoAccessible) {
                const AccessibleGroup& group = model.Groups[static_cast<std::size_t>(entry.Group)];
                child = group.Box == NoAccessible && group.Members.front() == index
                            ? data->GroupObject(entry.Group)
                            : nullptr;
            }
            if (child != nullptr)
                children << child;
        }
        // The notice is listed even while its message is empty, and its state then marks it
        // invisible. Being last, it does not shift the index of any control.
        if (ReaderNotice* notice = ReaderNotice::Of(widget()))
            children << notice;
        return children;
    }
};

// The members of a model group, in reading order.
QList<QObject*> MembersOf(const DialogAccessibility* data, int group) {
    QList<QObject*> members;
    // A group number out of range, negative ones included, gives an empty list, so callers can
    // pass the result of a failed lookup. Members whose widgets are gone are skipped, so a
    // position here may differ from the one in the model.
    if (data != nullptr && group >= 0 && group < static_cast<int>(data->Model().Groups.size()))
        for (int member : data->Model().Groups[static_cast<std::size_t>(group)].Members)
            if (QWidget* child = data->At(member))
                members << child;
    return members;
}

// A group box that the form draws. Its members are looked up in the same dialog model as the box,
// not among the box's child widgets, and MemberAccessible::parent leads from a member back to the
// box.
class GroupAccessible final : public ContainerAccessible {
public:
    explicit GroupAccessible(QGroupBox* group)
        : ContainerAccessible(group, QAccessible::Grouping) {}

    QString text(QAccessible::Text t) const override {
        // An accessible name set on the widget wins over the title.
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
            return static_cast<const QGroupBox*>(widget())->title();
        return QAccessibleWidget::text(t);
    }

protected:
    QList<QObject*> Children() const override {
        const DialogAccessibility* data = DataOf(widget());
        return data != nullptr ? MembersOf(data, data->Model().GroupOfBox(data->IndexOf(widget())))
                               : QList<QObject*>{};
    }
};

// A group without a box: named by its static text, which is its label, holding its members.
class ReaderGroupAccessible final : public QAccessibleObject {
public:
    explicit ReaderGroupAccessible(ReaderGroup* group) : QAccessibleObject(group) {}

    // The group's object is a child of the dialog window, so its parent in Qt's object tree is
    // also the parent readers see.
    QAccessibleInterface* parent() const override {
        return QAccessible::queryAccessibleInterface(object()->parent());
    }
    QAccessibleInterface* child(int index) const override {
        const QList<QObject*> members = Members();
        return index >= 0 && index < members.size()
                   ? QAccessible::queryAccessibleInterface(members[index])
                   : nullptr;
    }
    int childCount() const override { return static_cast<int>(Members().size()); }
    int indexOfChild(const QAccessibleInterface* child) const override {
        return child != nullptr ? static_cast<int>(Members().indexOf(child->object())) : -1;
    }
    // The group answers no hit test, although rect() spans its members.
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }

    QString text(QAccessible::Text t) const override {
        const AccessibleGroup* group = Group();
        return t == QAccessible::Name && group != nullptr ? ToQString(group->Name) : QString();
    }
    QAccessible::Role role() const override { return QAccessible::Grouping; }
    QAccessible::State state() const override { return {}; }

    // Its box covers its members.
    QRect rect() const override {
        // Uniting with an empty rectangle gives the other one, so the first member sets the area.
        // Members at 10,10 sized 20 by 10 and at 10,30 sized 40 by 10 give 10,10 sized 40 by 30.
        // Positions are mapped to the screen, which is what Qt expects of an accessible rectangle.
        // Without members the result stays empty.
        QRect area;
        for (QObject* member : Members())
            if (auto* widget = qobject_cast<QWidget*>(member))
                area |= QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size());
        return area;
    }

    Relations relations(QAccessible::Relation match) const override {
        Relations found;
        const AccessibleGroup* group = Group();
        if ((match & QAccessible::Label) != 0 && group != nullptr && Data() != nullptr)
            if (QWidget* label = Data()->At(group->LabelledBy))
                if (QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(label))
                    found.append({iface, QAccessible::Label});
        return found;
    }

private:
    const DialogAccessibility* Data() const {
        return DialogAccessibility::Of(qobject_cast<QWidget*>(object()->parent()));
    }
    int Index() const { return static_cast<const ReaderGroup*>(object())->Index(); }
    // The pointer leads into the model that the dialog's data holds, so it is fetched for each
    // call and not kept. Only the upper bound is tested here: a ReaderGroup has to be made with an
    // index of 0 or more.
    const AccessibleGroup* Group() const {
        const DialogAccessibility* data = Data();
        return data != nullptr && Index() < static_cast<int>(data->Model().Groups.size())
                   ? &data->Model().Groups[static_cast<std::size_t>(Index())]
                   : nullptr;
    }
    QList<QObject*> Members() const { return MembersOf(Data(), Index()); }
};

// The parent a reader sees: the group around the control, else its window.
QAccessibleInterface* ParentOf(const QWidget* control) {
    // Null means that no group applies, and MemberAccessible::parent then takes Qt's own parent.
    // This must agree with the children that WindowAccessible and the groups list, or a reader
    // that steps down into a group could not step back up the same way.
    const DialogAccessibility* data = DataOf(control);
    const AccessibleControl* entry = data != nullptr ? data->Entry(control) : nullptr;
    if (entry != nullptr && entry->Group != NoAccessible)
        if (QObject* group = data->GroupObject(entry->Group))
            return QAccessible::queryAccessibleInterface(group);
    return nullptr;
}

// A control that may sit in a group, may label or be labelled by others, and may have a
// description.
class MemberAccessible : public QAccessibleWidget {
public:
    using QAccessibleWidget::QAccessibleWidget;

    QString text(QAccessible::Text t) const override {
        // A description set on the widget comes first, then the model's. Qt's own fallback, the
        // tooltip, is passed over: for a label that is cut, it would only repeat the text.
        if (t == QAccessible::Description && widget()->accessibleDescription().isEmpty())
            return DescriptionOf(widget());
        return QAccessibleWidget::text(t);
    }

    QAccessibleInterface* parent() const override {
        QAccessibleInterface* group = ParentOf(widget());
        return group != nullptr ? group : QAccessibleWidget::parent();
    }

    Relations relations(QAccessible::Relation match) const override {
        return RelationsOf(widget(), match);
    }
};

// A static text: a label, a row name, or a value named by its column and row.
class LabelAccessible final : public MemberAccessible, public QAccessibleTextInterface {
public:
    explicit LabelAccessible(QLabel* label) : MemberAccessible(label, QAccessible::StaticText) {}

    // Readers reach the text functions only through this cast. The class has two bases, so the
    // static_cast is needed to make the void pointer point at the text interface part; a plain
    // "this" would have the wrong address.
    void* interface_cast(QAccessible::InterfaceType t) override {
        if (t == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(t);
    }

    QString text(QAccessible::Text t) const override {
        if (t != QAccessible::Name || !widget()->accessibleName().isEmpty())
            return MemberAccessible::text(t);
        // A text that is its own name is read as shown, and so is one the model does not know. Any
        // other, such as a value, takes the name the model worked out, and its shown text is still
        // reached through the text interface.
        const DialogAccessibility* data = DataOf(widget());
        const AccessibleControl* entry = data != nullptr ? data->Entry(widget()) : nullptr;
        return entry == nullptr || entry->NamedByText ? Shown() : ToQString(entry->Name);
    }

    // The text interface reads what the label shows.
    QString text(int startOffset, int endOffset) const override {
        // The end offset is exclusive, and mid wants a length: 2 and 5 on "Total" ask for 3
        // characters from 2, which is "tal".
        return Shown().mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return static_cast<int>(Shown().size()); }
    // The label offers no selection and no caret, so the queries answer with zeros and the setters
    // do nothing. Both offsets are still written, since the caller reads them.
    void selection(int, int* startOffset, int* endOffset) const override {
        *startOffset = *endOffset = 0;
    }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    QRect characterRect(int) const override { return {}; }
    // Character positions on the screen are not offered: there is no offset for a point and no
    // rectangle for a character.
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    // The whole text is one run without attributes, so a reader that walks from run to run is done
    // after the first.
    QString attributes(int, int* startOffset, int* endOffset) const override {
        *startOffset = 0;
        *endOffset = characterCount();
        return {};
    }

private:
    QString Shown() const { return static_cast<const QLabel*>(widget())->text(); }
};

// A check box or a radio button, named by its own text.
class ButtonAccessible final : public MemberAccessible {
public:
    // The role also picks the action: Action() goes by it, so a check box toggles and a radio
    // button is pressed.
    ButtonAccessible(QAbstractButton* button, QAccessible::Role role)
        : MemberAccessible(button, role) {}

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
            return Button()->text();
        return MemberAccessible::text(t);
    }

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        // Qt's general widget state knows nothing of check marks, so both flags are filled in
        // here, the second from the button as it is now.
        state.checkable = true;
        state.checked = Button()->isChecked();
        return state;
    }

    QStringList actionNames() const override {
        // The button's own action goes first, ahead of those of any widget, such as taking the
        // focus.
        return QStringList{Action()} + QAccessibleWidget::actionNames();
    }

    void doAction(const QString& name) override {
        // A click, unlike setting the check mark directly, also sends the clicked signal, so the
        // dialog reacts as it does to the mouse. On a disabled button the name goes on to the base
        // class, which does not offer this action.
        if (name == Action() && Button()->isEnabled())
            Button()->click();
        else
            QAccessibleWidget::doAction(name);
    }

    QStringList keyBindingsForAction(const QString& name) const override {
        return name == Action() ? QStringList{} : QAccessibleWidget::keyBindingsForAction(name);
    }

private:
    QAbstractButton* Button() const { return static_cast<QAbstractButton*>(widget()); }
    // The names offered, the action done and the key bindings all compare with this one name, so a
    // change here keeps them in step.
    QString Action() const {
        return role() == QAccessible::CheckBox ? toggleAction() : pressAction();
    }
};

// The notice: named by what it says last, shown to readers only while it has something to say.
class NoticeAccessible final : public QAccessibleObject {
public:
    explicit NoticeAccessible(ReaderNotice* notice) : QAccessibleObject(notice) {}

    QAccessibleInterface* parent() const override {
        return QAccessible::queryAccessibleInterface(object()->parent());
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }

    QString text(QAccessible::Text t) const override {
        return t == QAccessible::Name ? Notice()->Message() : QString();
    }
    QAccessible::Role role() const override { return QAccessible::Notification; }
    QAccessible::State state() const override {
        QAccessible::State state;
        // Readers skip the notice until it has a message, while its place among the window's
        // children stays the same.
        state.invisible = Notice()->Message().isEmpty();
        state.readOnly = true;
        return state;
    }

private:
    const ReaderNotice* Notice() const { return static_cast<const ReaderNotice*>(object()); }
};

// Compares with the name Qt itself records for the class, namespace included, so a renamed class
// still matches. The class needs its own Q_OBJECT, or this would be the name of its base.
template <class T> bool Is(const QString& className) {
    return className == QLatin1String(T::staticMetaObject.className());
}

// Qt calls this with the name of the object's class and then, while the answer is null, with those
// of its base classes. A matching name therefore shows that the object is of that class, which is
// what the static casts rely on. Qt takes over the interface that is returned.
QAccessibleInterface* Factory(const QString& className, QObject* object) {
    if (object == nullptr)
        return nullptr;
    if (Is<ReaderNotice>(className))
        return new NoticeAccessible(static_cast<ReaderNotice*>(object));
    if (Is<ReaderGroup>(className))
        return new ReaderGroupAccessible(static_cast<ReaderGroup*>(object));
    // The notice and the group are plain objects without a widget, so they have to be tested
    // before this line, which turns away whatever is not a widget.
    if (!object->isWidgetType())
        return nullptr;
    if (Is<DialogLabel>(className))
        return new LabelAccessible(static_cast<QLabel*>(object));
    if (Is<DialogGroupBox>(className))
        return new GroupAccessible(static_cast<QGroupBox*>(object));
    if (Is<DialogCheckBox>(className))
        return new ButtonAccessible(static_cast<QAbstractButton*>(object), QAccessible::CheckBox);
    if (Is<DialogRadioButton>(className))
        return new ButtonAccessible(static_cast<QAbstractButton*>(object),
                                    QAccessible::RadioButton);
    // The edit field is recognised by its C++ type, not by the class name passed in.
    if (auto* edit = dynamic_cast<DialogEdit*>(object))
        return NewFieldAccessible(edit);
    if (Is<DialogWindow>(className))
        return new WindowAccessible(static_cast<QWidget*>(object));
    // Null leaves the object to Qt's other factories and its built-in interfaces.
    return nullptr;
}

} // namespace

// This has to run before anything asks for a control's interface: Qt keeps the interface it has
// made for an object and would not ask this factory for it later.
void InstallAccessibleInterfaces() {
    // Installing it again changes nothing: the first factory that knows a class answers.
    QAccessible::installFactory(&Factory);
}

} // namespace merniks::qt
