#include "platform/qt/DialogLooks.h"

#include <QPainter>
#include <QPen>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <QTransform>

#include <algorithm>
#include <cmath>

namespace merniks::qt {

namespace {

// Thin lines go on whole device pixels. At a fractional scale a widget's logical pixels start
// between device pixels, and a 1-pixel line drawn there can vanish or be covered by the next.
// While it lives, the painter draws in device pixels.
class DevicePixels {
public:
    explicit DevicePixels(QPainter& painter) : Painter(painter) {
        Painter.save();
        Painter.resetTransform();
        ToDevice = Painter.deviceTransform();
        Painter.setWorldTransform(ToDevice.inverted());
        Painter.setRenderHint(QPainter::Antialiasing, false);
        LineWidth = std::max(1, static_cast<int>(std::floor(ToDevice.m11() + Tolerance)));
    }
    ~DevicePixels() { Painter.restore(); }
    DevicePixels(const DevicePixels&) = delete;
    DevicePixels& operator=(const DevicePixels&) = delete;

    // The whole device pixels that lie inside a logical rectangle.
    QRect Inside(QRect logical) const {
        const QRectF area = ToDevice.mapRect(QRectF(logical));
        const auto first = [](double edge) {
            return static_cast<int>(std::ceil(edge - Tolerance));
        };
        const auto end = [](double edge) { return static_cast<int>(std::floor(edge + Tolerance)); };
        return {QPoint(first(area.left()), first(area.top())),
                QPoint(end(area.right()) - 1, end(area.bottom()) - 1)};
    }

    // Lines of `LineWidth` device pixels just inside the edges of `area`.
    void Outline(QRect area, const QColor& colour) {
        const int w = LineWidth;
        Painter.fillRect(QRect(area.left(), area.top(), area.width(), w), colour);
        Painter.fillRect(QRect(area.left(), area.bottom() + 1 - w, area.width(), w), colour);
        Painter.fillRect(QRect(area.left(), area.top(), w, area.height()), colour);
        Painter.fillRect(QRect(area.right() + 1 - w, area.top(), w, area.height()), colour);
    }

    // A dotted outline on the pixels of `area`'s edges.
    void DottedOutline(QRect area, const QColor& colour) {
        QPen pen(colour, LineWidth, Qt::DotLine);
        pen.setCosmetic(true);
        Painter.setPen(pen);
        Painter.setBrush(Qt::NoBrush);
        Painter.drawRect(area.adjusted(0, 0, -1, -1));
    }

    int LineWidth = 1;

private:
    static constexpr double Tolerance = 1e-6;
    QPainter& Painter;
    QTransform ToDevice;
};

} // namespace

void DialogFlatButton::paintEvent(QPaintEvent* /*event*/) {
    QStylePainter painter(this);
    const QPalette& colours = palette();
    painter.fillRect(rect(), isDown() ? colours.mid() : colours.button());
    {
        DevicePixels device(painter);
        device.Outline(device.Inside(rect()), colours.color(QPalette::WindowText));
        // The classic dotted focus rectangle, whatever the style draws for focus elsewhere.
        if (hasFocus()) {
            const int inset = 2 * device.LineWidth;
            device.DottedOutline(device.Inside(rect()).adjusted(inset, inset, -inset, -inset),
                                 colours.color(QPalette::WindowText));
        }
    }
    QStyleOptionButton label;
    initStyleOption(&label);
    label.features |= QStyleOptionButton::Flat;
    painter.drawControl(QStyle::CE_PushButtonLabel, label);
}

void PaintGroupBox(QGroupBox& box) {
    QPainter painter(&box);
    const QPalette& colours = box.palette();
    const QFontMetrics metrics(box.font());
    {
        // Etched: a dark outline, and a light one a line's width right of and below it.
        DevicePixels device(painter);
        const QRect frame = device.Inside(box.rect().adjusted(0, metrics.height() / 2, 0, 0));
        const int w = device.LineWidth;
        device.Outline(frame.adjusted(0, 0, -w, -w), colours.color(QPalette::Mid));
        device.Outline(frame.adjusted(w, w, 0, 0), colours.color(QPalette::Light));
    }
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
