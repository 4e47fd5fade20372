#include "platform/qt/DialogControls.h"

#include "platform/qt/DialogKeys.h"
#include "platform/qt/QtText.h"
#include "platform/qt/X11Selection.h"

#include "platform/ResourceTypes.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QStyle>
#include <QStyleOptionFrame>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>
#include <optional>

namespace merniks::qt {

namespace {

// The line edit draws its text this far inside its contents and its text margins, and scrolls
// once the text's width and the caret's pixel no longer fit between them.
constexpr int LineEditMargin = 2;
constexpr int CaretWidth = 1;

// The text the line edit would insert for a key, or none. Only plain Ctrl and Ctrl+Shift
// chords are its shortcuts: with the keypad's modifier the same chord types the key's text.
QString TypedText(const QKeyEvent& event) {
    const Qt::KeyboardModifiers mods = event.modifiers();
    if (mods == Qt::ControlModifier || mods == (Qt::ControlModifier | Qt::ShiftModifier))
        return {};
    const QString text = event.text();
    const bool prints = std::any_of(text.begin(), text.end(), [](QChar c) {
        return c.isPrint() || c.category() == QChar::Other_Format;
    });
    return prints ? text : QString();
}

// How long a paste waits for another program to hand over its text, as Qt's own clipboard does.
constexpr std::chrono::seconds ClipboardPatience{5};

// The text a paste takes from the clipboard or the selection. Another program's X selection is
// asked for its text once, not first for its formats, so that an owner that never answers
// holds the field for one wait only.
QString ClipboardText(QClipboard::Mode mode) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    const bool ours =
        mode == QClipboard::Selection ? clipboard->ownsSelection() : clipboard->ownsClipboard();
    if (!ours && QGuiApplication::platformName() == QLatin1String("xcb"))
        if (std::optional<QString> text = ReadX11Selection(
                mode == QClipboard::Selection ? X11Selection::Primary : X11Selection::Clipboard,
                ClipboardPatience))
            return *text;
    const QMimeData* data = clipboard->mimeData(mode);
    return data != nullptr ? MimeText(*data) : QString();
}

} // namespace

DialogEdit::DialogEdit(QWidget* parent, std::uint32_t style) : QLineEdit(parent), Style(style) {
    setMaxLength(std::numeric_limits<int>::max());
    FitTextArea();
    connect(this, &QLineEdit::textChanged, this, &DialogEdit::OnTextChanged);
}

FieldFlags DialogEdit::Flags() const {
    return FieldFlagsOf(Style, isReadOnly());
}

QtFieldMetrics DialogEdit::Metrics() const {
    return {font(), static_cast<double>(width() - 2 * FieldEdgeWidth(Style))};
}

FieldResult DialogEdit::Decide(FieldSource source, qsizetype from, qsizetype to,
                               const QString& inserted) const {
    const qsizetype start = hasSelectedText() ? selectionStart() : cursorPosition();
    const qsizetype end = hasSelectedText() ? selectionEnd() : cursorPosition();
    const FieldState state{ToU16(text()), static_cast<std::size_t>(start),
                           static_cast<std::size_t>(end)};
    const FieldChange change{source, static_cast<std::size_t>(from), static_cast<std::size_t>(to),
                             ToU16(inserted)};
    return DecideFieldChange(Flags(), state, change, Metrics());
}

bool DialogEdit::Apply(FieldSource source, qsizetype from, qsizetype to, const QString& inserted) {
    const FieldResult result = Decide(source, from, to, inserted);
    if (result.Refused) {
        if (RefusalBeeps(source))
            QApplication::beep();
        return false;
    }
    History.Changed(source, ToU16(text()), static_cast<std::size_t>(from),
                    static_cast<std::size_t>(to), result);
    Show(FromU16(result.Text), static_cast<qsizetype>(result.Caret));
    return true;
}

void DialogEdit::Show(const QString& shown, qsizetype caret) {
    Applying = true;
    if (shown.size() > maxLength())
        setMaxLength(static_cast<int>(shown.size()));
    setText(shown);
    setCursorPosition(static_cast<int>(caret));
    Applying = false;
    Previous = shown;
}

void DialogEdit::SetProgramText(const QString& shown) {
    History.Changed(FieldSource::Program, ToU16(text()), 0, static_cast<std::size_t>(text().size()),
                    {false, ToU16(shown), static_cast<std::size_t>(shown.size()), false});
    Show(shown, shown.size());
}

void DialogEdit::StepHistory(bool redo) {
    if (isReadOnly())
        return;
    const std::u16string now = ToU16(text());
    const auto caret = static_cast<std::size_t>(cursorPosition());
    const std::optional<FieldState> given =
        redo ? History.Redo(now, caret) : History.Undo(now, caret);
    if (!given)
        return;
    const FieldResult result = Decide(FieldSource::History, 0, text().size(), FromU16(given->Text));
    if (!result.Refused)
        Show(FromU16(result.Text), static_cast<qsizetype>(given->SelectionEnd));
}

void DialogEdit::PasteFrom(QClipboard::Mode mode) {
    const QString pasted = ClipboardText(mode);
    const qsizetype from = hasSelectedText() ? selectionStart() : cursorPosition();
    const qsizetype to = hasSelectedText() ? selectionEnd() : cursorPosition();
    Apply(FieldSource::Pasted, from, to, pasted);
}

// The line edit's own text margins put the line it shows text on where the rule's room is, so
// that what the rule lets in shows whole. The native limit on its length, at what could ever
// fit, makes paths that bypass the handlers cut a huge text before laying it out; it never cuts
// the text already there.
void DialogEdit::FitTextArea() {
    if (!Flags().FitToWidth)
        return;
    QStyleOptionFrame option;
    initStyleOption(&option);
    const QRect contents = style()->subElementRect(QStyle::SE_LineEditContents, &option, this);
    const double room = std::floor(Metrics().Room());
    // The room starts one pixel inside the client area, which starts inside the edges.
    const int left = FieldEdgeWidth(Style) + 1 - contents.left() - LineEditMargin;
    const int right =
        contents.width() - 2 * LineEditMargin - CaretWidth - static_cast<int>(room) - left;
    setTextMargins(left, 0, right, 0);
    const std::size_t most = MostThatCouldFit(room);
    setMaxLength(
        static_cast<int>(std::min<qsizetype>(std::max(static_cast<qsizetype>(std::min<std::size_t>(
                                                          most, std::numeric_limits<int>::max())),
                                                      text().size()),
                                             std::numeric_limits<int>::max())));
}

void DialogEdit::resizeEvent(QResizeEvent* event) {
    QLineEdit::resizeEvent(event);
    FitTextArea();
}

void DialogEdit::changeEvent(QEvent* event) {
    QLineEdit::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        FitTextArea();
}

void DialogEdit::keyPressEvent(QKeyEvent* event) {
    if (event->matches(QKeySequence::Paste)) {
        PasteFrom(QClipboard::Clipboard);
        event->accept();
        return;
    }
    if (event->matches(QKeySequence::Undo) || event->matches(QKeySequence::Redo)) {
        StepHistory(event->matches(QKeySequence::Redo));
        event->accept();
        return;
    }
    const QString typed = TypedText(*event);
    if (!typed.isEmpty()) {
        if (IsCommandChord(ToKeyChord(*event))) {
            if (RefusalBeeps(FieldSource::Typed))
                QApplication::beep();
        } else {
            const qsizetype from = hasSelectedText() ? selectionStart() : cursorPosition();
            const qsizetype to = hasSelectedText() ? selectionEnd() : cursorPosition();
            Apply(FieldSource::Typed, from, to, typed);
        }
        event->accept();
        return;
    }
    UnhandledChangeSource = FieldSource::Typed;
    QLineEdit::keyPressEvent(event);
    UnhandledChangeSource = FieldSource::Accessibility;
}

// The commit and the composition are each held to the rule; what the rule refuses is never
// shown, and a read-only field takes neither.
void DialogEdit::inputMethodEvent(QInputMethodEvent* event) {
    const QString commit = event->commitString();
    const QString preedit = event->preeditString();
    if (commit.isEmpty() && preedit.isEmpty() && event->replacementLength() == 0) {
        QLineEdit::inputMethodEvent(event);
        return;
    }
    qsizetype from = hasSelectedText() ? selectionStart() : cursorPosition();
    qsizetype to = hasSelectedText() ? selectionEnd() : cursorPosition();
    if (!hasSelectedText()) {
        from = std::clamp<qsizetype>(from + event->replacementStart(), 0, text().size());
        to = std::clamp<qsizetype>(from + event->replacementLength(), from, text().size());
    }
    QString keptCommit;
    const bool hasCommit = !commit.isEmpty() || event->replacementLength() != 0;
    bool commitTaken = !hasCommit;
    if (hasCommit) {
        const FieldResult result = Decide(FieldSource::Composed, from, to, commit);
        commitTaken = !result.Refused;
        if (result.Refused && RefusalBeeps(FieldSource::Composed))
            QApplication::beep();
        else if (!result.Refused)
            keptCommit = FromU16(std::u16string_view(result.Text)
                                     .substr(static_cast<std::size_t>(from),
                                             result.Caret - static_cast<std::size_t>(from)));
    }
    QString keptPreedit;
    QList<QInputMethodEvent::Attribute> attributes;
    if (!preedit.isEmpty()) {
        const qsizetype at = commitTaken ? from + keptCommit.size() : cursorPosition();
        const FieldResult result = Decide(FieldSource::Preedit, at, at, preedit);
        if (!result.Refused && !result.Cut) {
            keptPreedit = preedit;
            attributes = event->attributes();
        }
    }
    const bool commits = hasCommit && commitTaken;
    event->accept();
    // The line edit takes even an empty event for input and removes the selection: it gets one
    // only to change what it shows or holds.
    if (!commits && keptPreedit.isEmpty() && !Composing)
        return;
    Composing = !keptPreedit.isEmpty();
    QInputMethodEvent decided(keptPreedit, attributes);
    if (commits)
        decided.setCommitString(keptCommit, static_cast<int>(from - cursorPosition()),
                                static_cast<int>(to - from));
    const QString before = text();
    Applying = true;
    QLineEdit::inputMethodEvent(&decided);
    Applying = false;
    Previous = text();
    if (commits) {
        History.Changed(
            FieldSource::Composed, ToU16(before), static_cast<std::size_t>(from),
            static_cast<std::size_t>(to),
            {false, ToU16(text()), static_cast<std::size_t>(from + keptCommit.size()), false});
        if (!Composing)
            Show(text(), cursorPosition());
    }
}

// A middle click pastes the selection where the platform has one, under the same rule.
void DialogEdit::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::MiddleButton && QGuiApplication::clipboard()->supportsSelection() &&
        rect().contains(event->position().toPoint())) {
        deselect();
        setCursorPosition(cursorPositionAt(event->position().toPoint()));
        PasteFrom(QClipboard::Selection);
        event->accept();
        return;
    }
    QLineEdit::mouseReleaseEvent(event);
}

// Text dropped from elsewhere goes in where it lands, under the rule; a move inside the field
// is the line edit's own.
void DialogEdit::dropEvent(QDropEvent* event) {
    if (event->source() == this || !event->mimeData()->hasText()) {
        UnhandledChangeSource = FieldSource::Dropped;
        QLineEdit::dropEvent(event);
        UnhandledChangeSource = FieldSource::Accessibility;
        return;
    }
    const qsizetype at = cursorPositionAt(event->position().toPoint());
    deselect();
    if (Apply(FieldSource::Dropped, at, at, MimeText(*event->mimeData())))
        event->acceptProposedAction();
    else
        event->ignore();
}

// The menu's Paste goes through the rule, and its Undo and Redo are the field's one level. The
// menu names its actions only in their texts, which end with their keys.
void DialogEdit::contextMenuEvent(QContextMenuEvent* event) {
    QMenu* menu = createStandardContextMenu();
    menu->setAttribute(Qt::WA_DeleteOnClose);
    const auto endsWithKey = [](const QAction* action, QKeySequence::StandardKey key) {
        const QString text = QKeySequence(key).toString(QKeySequence::NativeText);
        return !text.isEmpty() && action->text().endsWith(QLatin1Char('\t') + text);
    };
    const auto rewire = [this](QAction* action, auto handler) {
        disconnect(action, &QAction::triggered, nullptr, nullptr);
        connect(action, &QAction::triggered, this, handler);
    };
    bool found = false;
    for (QAction* action : menu->actions())
        if (endsWithKey(action, QKeySequence::Paste)) {
            rewire(action, [this] { PasteFrom(QClipboard::Clipboard); });
            found = true;
        } else if (endsWithKey(action, QKeySequence::Undo)) {
            rewire(action, [this] { StepHistory(false); });
            action->setEnabled(!isReadOnly() && History.CanUndo());
        } else if (endsWithKey(action, QKeySequence::Redo)) {
            rewire(action, [this] { StepHistory(true); });
            action->setEnabled(!isReadOnly() && History.CanRedo());
        }
    // What else the menu changes (its Cut and Delete) only deletes; should its Paste not be
    // found, a change it makes is held to a paste's rules.
    UnhandledChangeSource = found ? FieldSource::Typed : FieldSource::Pasted;
    menu->exec(event->globalPos());
    UnhandledChangeSource = FieldSource::Accessibility;
}

// A change that none of the handlers above made: the accessibility interface's writes, which
// set the whole text, or a path of the line edit's own. The rule decides on what it inserted;
// what the rule would not take is put back.
void DialogEdit::OnTextChanged(const QString& text) {
    if (Applying) {
        Previous = text;
        return;
    }
    const qsizetype shorter = std::min(Previous.size(), text.size());
    qsizetype prefix = 0;
    while (prefix < shorter && Previous[prefix] == text[prefix])
        ++prefix;
    qsizetype suffix = 0;
    while (suffix < shorter - prefix &&
           Previous[Previous.size() - 1 - suffix] == text[text.size() - 1 - suffix])
        ++suffix;
    const FieldState state{ToU16(Previous), static_cast<std::size_t>(prefix),
                           static_cast<std::size_t>(prefix)};
    const FieldChange change{UnhandledChangeSource, static_cast<std::size_t>(prefix),
                             static_cast<std::size_t>(Previous.size() - suffix),
                             ToU16(text.mid(prefix, text.size() - prefix - suffix))};
    const FieldResult result = DecideFieldChange(Flags(), state, change, Metrics());
    const QString decided = FromU16(result.Text);
    if (!result.Refused)
        History.Changed(change.Source, state.Text, change.From, change.To, result);
    if (decided != text) {
        if (result.Refused && RefusalBeeps(UnhandledChangeSource))
            QApplication::beep();
        Show(decided, static_cast<qsizetype>(result.Caret));
    }
    Previous = decided;
}

} // namespace merniks::qt
