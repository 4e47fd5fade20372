#include "platform/qt/DialogLooks.h"

#include <QPainter>
#include <QPen>
#include <QStyleOptionButton>
#include <QStylePainter>

namespace merniks::qt {

void DialogFlatButton::paintEvent(QPaintEvent* /*event*/) {
    QStylePainter painter(this);
    const QPalette& colours = palette();
    painter.fillRect(rect(), isDown() ? colours.mid() : colours.button());
    painter.setPen(colours.color(QPalette::WindowText));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    QStyleOptionButton label;
    initStyleOption(&label);
    label.features |= QStyleOptionButton::Flat;
    painter.drawControl(QStyle::CE_PushButtonLabel, label);
    // The classic dotted focus rectangle, whatever the style draws for focus elsewhere.
    if (hasFocus()) {
        painter.setPen(QPen(colours.color(QPalette::WindowText), 1, Qt::DotLine));
        painter.drawRect(rect().adjusted(2, 2, -3, -3));
    }
}

void PaintGroupBox(QGroupBox& box) {
    QPainter painter(&box);
    const QPalette& colours = box.palette();
    const QFontMetrics metrics(box.font());
    const QRect frame = box.rect().adjusted(0, metrics.height() / 2, -1, -1);
    painter.setPen(colours.color(QPalette::Mid));
    painter.drawRect(frame.adjusted(0, 0, -1, -1));
    painter.setPen(colours.color(QPalette::Light));
    painter.drawRect(frame.adjusted(1, 1, 0, 0));
    const QString text = box.title();
    if (text.isEmpty())
        return;
    const int gap = 2;
    const QRect title(metrics.averageCharWidth() + 2, 0, metrics.horizontalAdvance(text) + 2 * gap,
                      metrics.height());
    painter.fillRect(title, colours.window());
    painter.setPen(colours.color(QPalette::WindowText));
    painter.drawText(title, Qt::AlignCenter | Qt::TextSingleLine, text);
}

void ShowReadOnly(QLineEdit& edit, bool readOnly) {
    QPalette colours = edit.palette();
    const QPalette inherited =
        edit.parentWidget() != nullptr ? edit.parentWidget()->palette() : QPalette();
    colours.setColor(QPalette::Base, readOnly ? inherited.color(QPalette::Window)
                                              : inherited.color(QPalette::Base));
    edit.setPalette(colours);
}

} // namespace merniks::qt
