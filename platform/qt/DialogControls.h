#pragma once

// Qt widgets that behave like the classic dialog controls their templates describe.

#include <QLineEdit>

namespace merniks::qt {

// An edit field that may refuse typed non-digits, whatever the modifiers, and without
// auto-scroll accepts typed or pasted text only as far as its width shows, for every change.
// Text set by the program is taken as it is.
class DialogEdit final : public QLineEdit {
public:
    DialogEdit(QWidget* parent, bool digitsOnly, bool limitToWidth);

    void SetProgramText(const QString& text);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void OnTextEdited(const QString& text);
    int Room() const;
    void CapLength();

    bool DigitsOnly;
    bool LimitToWidth;
    QString Previous; // the text before the change being edited, whoever made the last one
};

} // namespace merniks::qt
