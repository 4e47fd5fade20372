#pragma once

// Check boxes and radio buttons that take a click anywhere in their rectangle, as the classic
// controls do, not only on their indicator and text.

#include <QCheckBox>
#include <QRadioButton>

namespace merniks::qt {

class DialogCheckBox final : public QCheckBox {
public:
    using QCheckBox::QCheckBox;

protected:
    bool hitButton(const QPoint& pos) const override { return rect().contains(pos); }
};

class DialogRadioButton final : public QRadioButton {
public:
    using QRadioButton::QRadioButton;

protected:
    bool hitButton(const QPoint& pos) const override { return rect().contains(pos); }
};

} // namespace merniks::qt
