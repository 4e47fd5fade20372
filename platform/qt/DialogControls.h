#pragma once

// Qt widgets that behave like the classic dialog controls their templates describe.

#include <QLineEdit>

namespace merniks::qt {

// An edit field that may refuse typed non-digits, and without auto-scroll accepts typed or
// pasted text only as far as its width shows. Text set by the program is taken as it is.
class DialogEdit final : public QLineEdit {
public:
    DialogEdit(QWidget* parent, bool digitsOnly, bool limitToWidth);

    void SetProgramText(const QString& text);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void OnTextEdited(const QString& text);
    bool Fits(const QString& text) const;

    bool DigitsOnly;
    bool LimitToWidth;
    QString Accepted; // the text as it stood after the last accepted change
};

} // namespace merniks::qt
