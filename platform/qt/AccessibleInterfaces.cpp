// The accessible interfaces of our dialog controls. They tell a screen reader what the template
// means and Qt cannot know: a group box holds the rows drawn inside it, a value is named by its
// column and row, a static text labels the controls after it, and a popup dialog is a dialog.

#include "platform/qt/AccessibleWidgets.h"
#include "platform/qt/QtDialog.h"
#include "platform/qt/WidgetText.h"

#include <QAccessibleWidget>

namespace merniks::qt {

namespace {

using Relations = QList<QPair<QAccessibleInterface*, QAccessible::Relation>>;

const DialogAccessibility* DataOf(const QWidget* control) {
    return control != nullptr ? DialogAccessibility::Of(control->parentWidget()) : nullptr;
}

// Labelled-by and label-for, as the structure of the control's dialog has them.
Relations RelationsOf(const QWidget* control, QAccessible::Relation match) {
    Relations found;
    const DialogAccessibility* data = DataOf(control);
    if (data == nullptr)
        return found;
    const AccessibleStructure& tree = data->Structure();
    const int index = data->IndexOf(control);
    if (index == AccessibleStructure::None)
        return found;
    const auto add = [&](int other, QAccessible::Relation relation) {
        if (QWidget* widget = data->At(other))
            if (QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(widget))
                found.append({iface, relation});
    };
    if ((match & QAccessible::Label) != 0 &&
        tree.Label[static_cast<std::size_t>(index)] != AccessibleStructure::None)
        add(tree.Label[static_cast<std::size_t>(index)], QAccessible::Label);
    if ((match & QAccessible::Labelled) != 0)
        for (int target : tree.Labelled[static_cast<std::size_t>(index)])
            add(target, QAccessible::Labelled);
    return found;
}

// Children of a window or a group box, as a reader walks them.
class ContainerAccessible : public QAccessibleWidget {
public:
    using QAccessibleWidget::QAccessibleWidget;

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
        return static_cast<int>(Children().indexOf(child->object()));
    }

protected:
    virtual QList<QObject*> Children() const = 0;
};

// A dialog window: the form inside the frame, or a modal dialog of its own.
class WindowAccessible final : public ContainerAccessible {
public:
    explicit WindowAccessible(QWidget* window)
        : ContainerAccessible(window,
                              window->isWindow() ? QAccessible::Dialog : QAccessible::Client) {}

    QAccessible::Role role() const override {
        return widget()->isWindow() ? QAccessible::Dialog : QAccessible::Client;
    }

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.modal = widget()->isWindow() && widget()->windowModality() != Qt::NonModal;
        return state;
    }

protected:
    // Its own controls, less those that belong to a group box, then its notice.
    QList<QObject*> Children() const override {
        QList<QObject*> children;
        const DialogAccessibility* data = DialogAccessibility::Of(widget());
        for (QWidget* child : widget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (child->isWindow())
                continue;
            const int index = data != nullptr ? data->IndexOf(child) : AccessibleStructure::None;
            if (index == AccessibleStructure::None ||
                data->Structure().Group[static_cast<std::size_t>(index)] ==
                    AccessibleStructure::None)
                children << child;
        }
        if (ReaderNotice* notice = ReaderNotice::Of(widget()))
            children << notice;
        return children;
    }
};

class GroupAccessible final : public ContainerAccessible {
public:
    explicit GroupAccessible(QGroupBox* group)
        : ContainerAccessible(group, QAccessible::Grouping) {}

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
            return static_cast<const QGroupBox*>(widget())->title();
        return QAccessibleWidget::text(t);
    }

protected:
    QList<QObject*> Children() const override {
        QList<QObject*> children;
        if (const DialogAccessibility* data = DataOf(widget())) {
            const int index = data->IndexOf(widget());
            if (index != AccessibleStructure::None)
                for (int member : data->Structure().Members[static_cast<std::size_t>(index)])
                    if (QWidget* child = data->At(member))
                        children << child;
        }
        return children;
    }
};

// The parent a reader sees: the group box around the control, else its window.
QAccessibleInterface* ParentOf(const QWidget* control) {
    if (const DialogAccessibility* data = DataOf(control)) {
        const int index = data->IndexOf(control);
        if (index != AccessibleStructure::None)
            if (QWidget* group = data->At(data->Structure().Group[static_cast<std::size_t>(index)]))
                return QAccessible::queryAccessibleInterface(group);
    }
    return nullptr;
}

// A control that may sit in a group box and may label or be labelled by others.
class MemberAccessible : public QAccessibleWidget {
public:
    using QAccessibleWidget::QAccessibleWidget;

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

    void* interface_cast(QAccessible::InterfaceType t) override {
        if (t == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(t);
    }

    QString text(QAccessible::Text t) const override {
        if (t != QAccessible::Name || !widget()->accessibleName().isEmpty())
            return QAccessibleWidget::text(t);
        return ValueName().isEmpty() ? Shown() : ValueName();
    }

    // The text interface reads what the label shows.
    QString text(int startOffset, int endOffset) const override {
        return Shown().mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return static_cast<int>(Shown().size()); }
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
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int, int* startOffset, int* endOffset) const override {
        *startOffset = 0;
        *endOffset = characterCount();
        return {};
    }

private:
    QString Shown() const { return static_cast<const QLabel*>(widget())->text(); }

    // "Обычный, НДС" for a value in a group box that its row's name labels.
    QString ValueName() const {
        const DialogAccessibility* data = DataOf(widget());
        if (data == nullptr)
            return {};
        const int index = data->IndexOf(widget());
        if (index == AccessibleStructure::None)
            return {};
        const AccessibleStructure& tree = data->Structure();
        QWidget* group = data->At(tree.Group[static_cast<std::size_t>(index)]);
        QWidget* label = data->At(tree.Label[static_cast<std::size_t>(index)]);
        if (group == nullptr || label == nullptr)
            return {};
        return WidgetText(group) + QStringLiteral(", ") + WidgetText(label);
    }
};

// A check box or a radio button, with its label.
class ButtonAccessible final : public MemberAccessible {
public:
    ButtonAccessible(QAbstractButton* button, QAccessible::Role role)
        : MemberAccessible(button, role) {}

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
            return Button()->text();
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.checkable = true;
        state.checked = Button()->isChecked();
        return state;
    }

    QStringList actionNames() const override {
        return QStringList{Action()} + QAccessibleWidget::actionNames();
    }

    void doAction(const QString& name) override {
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
        state.invisible = Notice()->Message().isEmpty();
        state.readOnly = true;
        return state;
    }

private:
    const ReaderNotice* Notice() const { return static_cast<const ReaderNotice*>(object()); }
};

template <class T> bool Is(const QString& className) {
    return className == QLatin1String(T::staticMetaObject.className());
}

QAccessibleInterface* Factory(const QString& className, QObject* object) {
    if (object == nullptr)
        return nullptr;
    if (Is<ReaderNotice>(className))
        return new NoticeAccessible(static_cast<ReaderNotice*>(object));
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
    if (Is<DialogWindow>(className))
        return new WindowAccessible(static_cast<QWidget*>(object));
    return nullptr;
}

} // namespace

void InstallAccessibleInterfaces() {
    // Installing it again changes nothing: the first factory that knows a class answers.
    QAccessible::installFactory(&Factory);
}

} // namespace merniks::qt
