#include "platform/qt/AccessibleWidgets.h"

#include "platform/qt/WidgetText.h"

#include <QAccessible>

#include <utility>

namespace merniks::qt {

DialogAccessibility::DialogAccessibility(QWidget* window, AccessibleStructure structure,
                                         std::vector<QPointer<QWidget>> widgets)
    : QObject(window), Tree(std::move(structure)), Widgets(std::move(widgets)) {}

const DialogAccessibility* DialogAccessibility::Of(const QWidget* window) {
    return window != nullptr
               ? window->findChild<DialogAccessibility*>(QString(), Qt::FindDirectChildrenOnly)
               : nullptr;
}

int DialogAccessibility::IndexOf(const QWidget* widget) const {
    for (std::size_t i = 0; i < Widgets.size(); ++i)
        if (Widgets[i] == widget)
            return static_cast<int>(i);
    return AccessibleStructure::None;
}

QWidget* DialogAccessibility::At(int index) const {
    if (index < 0 || index >= static_cast<int>(Widgets.size()))
        return nullptr;
    return Widgets[static_cast<std::size_t>(index)];
}

QString DialogAccessibility::Describe(const std::vector<int>& indices) const {
    // A control with a label is said after it ("НДС 20.00"); a label alone is not said twice.
    const auto say = [this](int index) {
        const int label = Tree.Label[static_cast<std::size_t>(index)];
        const QString text = WidgetText(At(index));
        return label == AccessibleStructure::None ? text
                                                  : WidgetText(At(label)) + QLatin1Char(' ') + text;
    };
    QStringList sentences;
    for (int index : indices) {
        if (At(index) == nullptr)
            continue;
        const std::vector<int>& members = Tree.Members[static_cast<std::size_t>(index)];
        if (members.empty()) {
            sentences << say(index) + QLatin1Char('.');
            continue;
        }
        QStringList rows;
        for (int member : members)
            if (Tree.Labelled[static_cast<std::size_t>(member)].empty())
                rows << say(member);
        sentences << WidgetText(At(index)) + QStringLiteral(": ") +
                         rows.join(QStringLiteral(", ")) + QLatin1Char('.');
    }
    return sentences.join(QLatin1Char(' '));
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
    QAccessibleEvent shown(this, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
}

} // namespace merniks::qt
