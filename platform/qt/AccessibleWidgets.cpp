/*
 * Ties a window's widgets to its accessibility model by template index. The model object, the
 * group objects and the notice are direct children of the window, which owns them, and the Of()
 * lookups search just there. The widgets are held by QPointer, so one destroyed early reads as
 * null.
 */
#include "platform/qt/AccessibleWidgets.h"

#include <QAccessible>

#include <utility>

namespace merniks::qt {

DialogAccessibility::DialogAccessibility(QWidget* window, AccessibilityModel model,
                                         std::vector<QPointer<QWidget>> widgets)
    : QObject(window), Readers(std::move(model)), Widgets(std::move(widgets)) {
    // Reads Readers, since the model argument has been moved from. The window owns each new
    // object, and GroupObject() finds it by the number given here.
    for (std::size_t g = 0; g < Readers.Groups.size(); ++g)
        if (Readers.Groups[g].Box == NoAccessible)
            new ReaderGroup(window, static_cast<int>(g));
}

const DialogAccessibility* DialogAccessibility::Of(const QWidget* window) {
    return window != nullptr
               ? window->findChild<DialogAccessibility*>(QString(), Qt::FindDirectChildrenOnly)
               : nullptr;
}

int DialogAccessibility::IndexOf(const QWidget* widget) const {
    for (std::size_t i = 0; i < Widgets.size(); ++i)
        if (Widgets[i] == widget)
            return static_cast<int>(i);
    return NoAccessible;
}

const AccessibleControl* DialogAccessibility::Entry(const QWidget* widget) const {
    const int index = IndexOf(widget);
    // A widget may have an index but no entry, when the model lists fewer controls than there are
    // widgets.
    return index == NoAccessible || index >= static_cast<int>(Readers.Controls.size())
               ? nullptr
               : &Readers.Controls[static_cast<std::size_t>(index)];
}

QWidget* DialogAccessibility::At(int index) const {
    if (index < 0 || index >= static_cast<int>(Widgets.size()))
        return nullptr;
    return Widgets[static_cast<std::size_t>(index)];
}

QObject* DialogAccessibility::GroupObject(int group) const {
    if (group < 0 || group >= static_cast<int>(Readers.Groups.size()))
        return nullptr;
    const int box = Readers.Groups[static_cast<std::size_t>(group)].Box;
    if (box != NoAccessible)
        return At(box);
    for (ReaderGroup* object : parent()->findChildren<ReaderGroup*>(Qt::FindDirectChildrenOnly))
        if (object->Index() == group)
            return object;
    return nullptr;
}

ReaderNotice* ReaderNotice::Of(const QWidget* window) {
    return window != nullptr
               ? window->findChild<ReaderNotice*>(QString(), Qt::FindDirectChildrenOnly)
               : nullptr;
}

// Readers speak a notification when it shows, and keep it in their list of messages.
void ReaderNotice::Say(const QString& message) {
    if (message.isEmpty())
        return;
    Said = message;
    // Said is set before this, because a reader handling the event asks for the name and the
    // visible state.
    QAccessibleEvent shown(this, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
}

} // namespace merniks::qt
