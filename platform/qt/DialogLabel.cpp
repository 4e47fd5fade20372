#include "platform/qt/AccessibleWidgets.h"

#include "platform/ElisionRule.h"

#include <QEvent>
#include <QFontMetrics>
#include <QPainter>
#include <QStyle>

namespace merniks::qt {

void DialogLabel::SetWholeText(const QString& text) {
    setText(text);
    UpdateToolTip();
}

bool DialogLabel::IsCut() const {
    return Elides && IsElided(fontMetrics().horizontalAdvance(text()), contentsRect().width());
}

// The start of the text stays, as the layer cuts it.
QString DialogLabel::ShownText() const {
    return IsCut() ? fontMetrics().elidedText(text(), Qt::ElideRight, contentsRect().width())
                   : text();
}

void DialogLabel::UpdateToolTip() {
    setToolTip(IsCut() ? text() : QString());
}

void DialogLabel::paintEvent(QPaintEvent* event) {
    if (!IsCut()) {
        QLabel::paintEvent(event);
        return;
    }
    // Only the drawing is shortened; text() stays whole for when the label widens.
    QPainter painter(this);
    style()->drawItemText(&painter, contentsRect(), static_cast<int>(alignment()), palette(),
                          isEnabled(), ShownText(), foregroundRole());
}

void DialogLabel::resizeEvent(QResizeEvent* event) {
    QLabel::resizeEvent(event);
    UpdateToolTip();
}

void DialogLabel::changeEvent(QEvent* event) {
    QLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        UpdateToolTip();
}

} // namespace merniks::qt
