#pragma once

// Qt widgets that behave like the classic dialog controls their templates describe.

#include "platform/FieldRule.h"
#include "platform/FieldRuleUndo.h"
#include "platform/qt/QtFieldMetrics.h"

#include <QClipboard>
#include <QLineEdit>

#include <cstdint>

namespace merniks::qt {

// An edit field whose text changes only as the layer's field rule decides, whatever the path:
// typed keys, the input method's preedit and commit, pastes, drops, undo and redo, writes
// through the accessibility interface and the program's own text.
class DialogEdit final : public QLineEdit {
public:
    DialogEdit(QWidget* parent, std::uint32_t style);

    void SetProgramText(const QString& text);

    // What the rule measures with: the field's font and the client width its template describes.
    QtFieldMetrics Metrics() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    FieldFlags Flags() const;
    FieldResult Decide(FieldSource source, qsizetype from, qsizetype to,
                       const QString& inserted) const;
    // Replaces text()[from, to) by what the rule keeps of inserted, as one step of the field's
    // undo; false (after a beep) when the rule refuses.
    bool Apply(FieldSource source, qsizetype from, qsizetype to, const QString& inserted);
    // Puts a decided text in, which also empties the line edit's own history: the field's undo
    // is the layer's one level, and the line edit's unlimited one would only grow.
    void Show(const QString& text, qsizetype caret);
    // An undo, or a redo, of the layer's one level.
    void StepHistory(bool redo);
    void PasteFrom(QClipboard::Mode mode);
    void OnTextChanged(const QString& text);
    void FitTextArea();

    std::uint32_t Style;
    QString Previous; // the text before the change being made, whoever made the last one
    bool Applying = false;
    bool Composing = false; // the line edit shows a composition the rule took
    // What a change that none of the handlers saw counts as: the path it came by, where a
    // handler knows it is about to pass it on.
    FieldSource UnhandledChangeSource = FieldSource::Accessibility;
    FieldUndo History;
};

} // namespace merniks::qt
