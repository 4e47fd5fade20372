#include "platform/qt/DialogControls.h"

#include <QApplication>
#include <QKeyEvent>
#include <QStyle>
#include <QStyleOptionFrame>

#include <algorithm>
#include <limits>

namespace merniks::qt {

namespace {

bool IsTypedCharacter(const QKeyEvent& event) {
    constexpr auto commandModifiers = Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;
    const QString text = event.text();
    if ((event.modifiers() & commandModifiers) != 0 || text.isEmpty())
        return false;
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.isPrint(); });
}

bool AllAsciiDigits(const QString& text) {
    return std::all_of(text.begin(), text.end(),
                       [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); });
}

} // namespace

DialogEdit::DialogEdit(QWidget* parent, bool digitsOnly, bool limitToWidth)
    : QLineEdit(parent), DigitsOnly(digitsOnly), LimitToWidth(limitToWidth) {
    setMaxLength(std::numeric_limits<int>::max());
    connect(this, &QLineEdit::textEdited, this, &DialogEdit::OnTextEdited);
}

void DialogEdit::SetProgramText(const QString& text) {
    Accepted = text;
    setText(text);
}

void DialogEdit::keyPressEvent(QKeyEvent* event) {
    if (DigitsOnly && !isReadOnly() && IsTypedCharacter(*event) && !AllAsciiDigits(event->text())) {
        QApplication::beep();
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

bool DialogEdit::Fits(const QString& text) const {
    QStyleOptionFrame option;
    initStyleOption(&option);
    const QRect contents = style()->subElementRect(QStyle::SE_LineEditContents, &option, this);
    constexpr int innerMargins = 2 * 2 + 1; // text margins on both sides and the caret
    const int room = contents.width() - textMargins().left() - textMargins().right() - innerMargins;
    return fontMetrics().horizontalAdvance(text) <= room;
}

void DialogEdit::OnTextEdited(const QString& text) {
    if (!LimitToWidth || text.size() <= Accepted.size() || Fits(text)) {
        Accepted = text;
        return;
    }
    // Keep the longest start of the inserted text that still fits.
    const qsizetype shorter = std::min(Accepted.size(), text.size());
    qsizetype prefix = 0;
    while (prefix < shorter && Accepted[prefix] == text[prefix])
        ++prefix;
    qsizetype suffix = 0;
    while (suffix < shorter - prefix &&
           Accepted[Accepted.size() - 1 - suffix] == text[text.size() - 1 - suffix])
        ++suffix;
    const QString head = Accepted.left(prefix);
    const QString tail = Accepted.right(suffix);
    QString inserted = text.mid(prefix, text.size() - prefix - suffix);
    while (!inserted.isEmpty() && !Fits(head + inserted + tail))
        inserted.chop(inserted.size() > 1 && inserted.back().isLowSurrogate() ? 2 : 1);
    Accepted = head + inserted + tail;
    setText(Accepted);
    setCursorPosition(static_cast<int>(prefix + inserted.size()));
}

} // namespace merniks::qt
