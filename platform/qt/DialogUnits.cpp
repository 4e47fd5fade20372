#include "platform/qt/DialogUnits.h"

#include <QFontMetrics>
#include <QStringList>

namespace merniks::qt {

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
    const QString letters =
        QString::fromLatin1(BaseUnitLetters.data(), static_cast<qsizetype>(BaseUnitLetters.size()));
    return BaseUnitsOf(metrics.horizontalAdvance(letters), metrics.height());
}

QRect ToQRect(BaseUnits units, int x, int y, int cx, int cy) {
    const PixelRect rect = merniks::ToPixels(units, x, y, cx, cy);
    return {rect.X, rect.Y, rect.Width, rect.Height};
}

} // namespace merniks::qt
