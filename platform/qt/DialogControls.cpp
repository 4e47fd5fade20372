#include "platform/qt/DialogControls.h"

#include "platform/qt/WidthFit.h"

#include <QApplication>
#include <QKeyEvent>
#include <QStyle>
#include <QStyleOptionFrame>

#include <algorithm>
#include <limits>

namespace merniks::qt {

namespace {

// What the line edit would insert as typed text, whatever the modifiers: Ctrl and Ctrl+Shift
// chords are its shortcuts (copy, paste), and a key without a printable text types nothing.
bool IsTypedCharacter(const QKeyEvent& event) {
    const Qt::KeyboardModifiers mods = event.modifiers() & ~Qt::KeypadModifier;
    if (mods == Qt::ControlModifier || mods == (Qt::ControlModifier | Qt::ShiftModifier))
        return false;
    const QString text = event.text();
    return std::any_of(text.begin(), text.end(),
                       [](QChar c) { return c.isPrint() || c.category() == QChar::Other_Format; });
}

// An Alt chord is a command (a menu mnemonic, or nothing), never text, as in the classic dialog.
// Ctrl+Alt is left alone: some keyboards type with it (AltGr).
bool IsCommandChord(const QKeyEvent& event) {
    const Qt::KeyboardModifiers mods = event.modifiers();
    return mods.testFlag(Qt::AltModifier) && !mods.testFlag(Qt::ControlModifier);
}

bool AllAsciiDigits(const QString& text) {
    return std::all_of(text.begin(), text.end(),
                       [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); });
}

} // namespace

DialogEdit::DialogEdit(QWidget* parent, bool digitsOnly, bool limitToWidth)
    : QLineEdit(parent), DigitsOnly(digitsOnly), LimitToWidth(limitToWidth) {
    setMaxLength(std::numeric_limits<int>::max());
    CapLength();
    // textEdited comes before textChanged: Previous still holds the text before the edit.
    connect(this, &QLineEdit::textEdited, this, &DialogEdit::OnTextEdited);
    connect(this, &QLineEdit::textChanged, this, [this] { Previous = text(); });
}

void DialogEdit::SetProgramText(const QString& text) {
    if (LimitToWidth && text.size() > maxLength())
        setMaxLength(static_cast<int>(text.size()));
    setText(text);
}

// The line edit cuts an insertion to its maximum length before it lays the text out, which for
// a megabyte costs more than everything else: no more than could ever show is let in. The
// limit never cuts the text already there.
void DialogEdit::CapLength() {
    if (!LimitToWidth)
        return;
    const qsizetype most = MostThatCouldFit(Room());
    setMaxLength(static_cast<int>(
        std::min<qsizetype>(std::max(most, text().size()), std::numeric_limits<int>::max())));
}

void DialogEdit::resizeEvent(QResizeEvent* event) {
    QLineEdit::resizeEvent(event);
    CapLength();
}

void DialogEdit::changeEvent(QEvent* event) {
    QLineEdit::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        CapLength();
}

void DialogEdit::keyPressEvent(QKeyEvent* event) {
    const bool refused = IsCommandChord(*event) || (DigitsOnly && !AllAsciiDigits(event->text()));
    if (refused && !isReadOnly() && IsTypedCharacter(*event)) {
        QApplication::beep();
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

int DialogEdit::Room() const {
    QStyleOptionFrame option;
    initStyleOption(&option);
    const QRect contents = style()->subElementRect(QStyle::SE_LineEditContents, &option, this);
    constexpr int innerMargins = 2 * 2 + 1; // text margins on both sides and the caret
    return contents.width() - textMargins().left() - textMargins().right() - innerMargins;
}

// Keeps the longest start of what the change inserted that still fits, whatever its length and
// whatever it replaced; what it removed stays removed.
void DialogEdit::OnTextEdited(const QString& text) {
    if (!LimitToWidth)
        return;
    const qsizetype shorter = std::min(Previous.size(), text.size());
    qsizetype prefix = 0;
    while (prefix < shorter && Previous[prefix] == text[prefix])
        ++prefix;
    qsizetype suffix = 0;
    while (suffix < shorter - prefix &&
           Previous[Previous.size() - 1 - suffix] == text[text.size() - 1 - suffix])
        ++suffix;
    const QString head = text.left(prefix);
    const QString tail = text.right(suffix);
    const QString inserted = text.mid(prefix, text.size() - prefix - suffix);
    const qsizetype kept = FittingInsertLength(fontMetrics(), Room(), head, inserted, tail);
    if (kept == inserted.size())
        return;
    setText(head + inserted.left(kept) + tail);
    setCursorPosition(static_cast<int>(prefix + kept));
}

} // namespace merniks::qt
