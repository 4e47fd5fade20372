#include "platform/qt/DialogUnits.h"

#include <QFontMetrics>
#include <QStringList>

namespace merniks::qt {

namespace {

int MulDiv(int value, int numerator, int denominator) {
    return (value * numerator + denominator / 2) / denominator;
}

} // namespace

QFont StandInFont(std::string_view /*templateFont*/, int points) {
    // The classic 8 pt dialog font is metric-close to Arial, so its metric twin comes first.
    QFont font;
    font.setFamilies(QStringList{"Liberation Sans", "Arimo", "DejaVu Sans"});
    font.setStyleHint(QFont::SansSerif);
    font.setPointSize(points);
    return font;
}

BaseUnits MeasureBaseUnits(const QFont& font) {
    const QFontMetrics metrics(font);
    const QString letters = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    const int average = (metrics.horizontalAdvance(letters) / 26 + 1) / 2;
    return {average, metrics.height()};
}

QRect ToPixels(BaseUnits units, int x, int y, int cx, int cy) {
    return {MulDiv(x, units.X, 4), MulDiv(y, units.Y, 8), MulDiv(cx, units.X, 4),
            MulDiv(cy, units.Y, 8)};
}

} // namespace merniks::qt
