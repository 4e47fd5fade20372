#include "platform/qt/FieldAccessible.h"

#include "platform/TextSegments.h"
#include "platform/qt/DialogControls.h"
#include "platform/qt/QtFieldMetrics.h"

#include <QAccessibleWidget>
#include <QFontMetrics>
#include <QLineEdit>

namespace merniks::qt {

namespace {

class FieldAccessible final : public QAccessibleWidget,
                              public QAccessibleTextInterface,
                              public QAccessibleEditableTextInterface {
public:
    explicit FieldAccessible(DialogEdit* edit)
        : QAccessibleWidget(edit, QAccessible::EditableText), Edit(edit) {
        addControllingSignal(QStringLiteral("textChanged(const QString&)"));
        addControllingSignal(QStringLiteral("returnPressed()"));
    }

    void* interface_cast(QAccessible::InterfaceType t) override {
        if (t == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        if (t == QAccessible::EditableTextInterface)
            return static_cast<QAccessibleEditableTextInterface*>(this);
        return QAccessibleWidget::interface_cast(t);
    }

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Value)
            return Edit->text();
        return QAccessibleWidget::text(t);
    }
    void setText(QAccessible::Text t, const QString& text) override {
        if (t == QAccessible::Value)
            Edit->setText(text);
        else
            QAccessibleWidget::setText(t, text);
    }

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.editable = !Edit->isReadOnly();
        state.readOnly = Edit->isReadOnly();
        state.selectableText = true;
        return state;
    }

    // The text interface.
    void addSelection(int start, int end) override { setSelection(0, start, end); }
    QString attributes(int offset, int* start, int* end) const override {
        *start = *end = offset;
        return {};
    }
    int cursorPosition() const override { return Edit->cursorPosition(); }
    void setCursorPosition(int position) override { Edit->setCursorPosition(position); }
    QRect characterRect(int offset) const override {
        const QString shown = Edit->text();
        if (offset < 0 || offset >= shown.size())
            return {};
        const QFontMetrics metrics(Edit->font());
        const QRect area = Edit->contentsRect().marginsRemoved(Edit->textMargins());
        const int x = metrics.horizontalAdvance(shown.left(offset));
        const int width = metrics.horizontalAdvance(shown.mid(offset, 1));
        const QRect local(area.left() + x, area.top(), width, area.height());
        return QRect(Edit->mapToGlobal(local.topLeft()), local.size());
    }
    int selectionCount() const override { return Edit->hasSelectedText() ? 1 : 0; }
    int offsetAtPoint(const QPoint& point) const override {
        return Edit->cursorPositionAt(Edit->mapFromGlobal(point));
    }
    void selection(int index, int* start, int* end) const override {
        *start = *end = 0;
        if (index != 0 || !Edit->hasSelectedText())
            return;
        *start = Edit->selectionStart();
        *end = *start + static_cast<int>(Edit->selectedText().size());
    }
    QString text(int start, int end) const override { return Edit->text().mid(start, end - start); }
    int characterCount() const override { return static_cast<int>(Edit->text().size()); }
    void removeSelection(int index) override {
        if (index == 0)
            Edit->deselect();
    }
    void setSelection(int index, int start, int end) override {
        if (index == 0)
            Edit->setSelection(start, end - start);
    }
    void scrollToSubstring(int start, int end) override {
        Edit->setCursorPosition(end);
        Edit->setCursorPosition(start);
    }
    QString textAtOffset(int offset, QAccessible::TextBoundaryType type, int* start,
                         int* end) const override {
        return Unit(offset, type, start, end, UnitAt);
    }
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType type, int* start,
                             int* end) const override {
        return Unit(offset, type, start, end, UnitBefore);
    }
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType type, int* start,
                            int* end) const override {
        return Unit(offset, type, start, end, UnitAfter);
    }

    // The editable-text interface: each change goes in as the field's text, which the field's
    // rule then decides.
    void deleteText(int start, int end) override {
        Edit->setText(Edit->text().remove(start, end - start));
    }
    void insertText(int offset, const QString& text) override {
        Edit->setText(Edit->text().insert(offset, text));
    }
    void replaceText(int start, int end, const QString& text) override {
        Edit->setText(Edit->text().replace(start, end - start, text));
    }

private:
    using Finder = TextSpan (*)(const std::vector<std::size_t>&, std::size_t);

    QString Unit(int offset, QAccessible::TextBoundaryType type, int* start, int* end,
                 Finder find) const {
        const QString shown = Edit->text();
        if (offset == -2) // the caret's place
            offset = Edit->cursorPosition();
        if (offset < 0 || offset > shown.size()) {
            *start = *end = -1;
            return {};
        }
        if (type == QAccessible::NoBoundary) {
            *start = 0;
            *end = static_cast<int>(shown.size());
            return shown;
        }
        const TextUnit unit = type == QAccessible::CharBoundary       ? TextUnit::Character
                              : type == QAccessible::WordBoundary     ? TextUnit::Word
                              : type == QAccessible::SentenceBoundary ? TextUnit::Sentence
                                                                      : TextUnit::Line;
        const std::u16string text = ToU16(shown);
        const std::vector<std::size_t> clusters = Edit->Metrics().Boundaries(text);
        const TextSpan span =
            find(UnitBoundaries(text, unit, clusters), static_cast<std::size_t>(offset));
        *start = static_cast<int>(span.Start);
        *end = static_cast<int>(span.End);
        return shown.mid(*start, *end - *start);
    }

    DialogEdit* Edit;
};

} // namespace

QAccessibleInterface* NewFieldAccessible(DialogEdit* edit) {
    return new FieldAccessible(edit);
}

} // namespace merniks::qt
