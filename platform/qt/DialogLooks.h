#pragma once

// How the classic dialog controls show their state where Qt's styles draw them otherwise.

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

namespace merniks::qt {

// A flat push button: a thin frame around its text, and a focus cue when it has the focus.
class DialogFlatButton final : public QPushButton {
public:
    using QPushButton::QPushButton;

protected:
    void paintEvent(QPaintEvent* event) override;
};

// Paints a group box as the classic one: an etched frame on the dialog's background, its title
// set into the frame's top edge. For the box's own paint event.
void PaintGroupBox(QGroupBox& box);

// A read-only edit field has the dialog's background, as classic read-only fields are greyed.
void ShowReadOnly(QLineEdit& edit, bool readOnly);

} // namespace merniks::qt
