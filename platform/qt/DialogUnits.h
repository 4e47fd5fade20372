#pragma once

#include <QFont>
#include <QRect>

#include <string_view>

namespace merniks::qt {

// Dialog units are reckoned from the dialog's font: 4 horizontal units to the average
// character width, 8 vertical units to the character height.
struct BaseUnits {
    int X;
    int Y;
};

// The font that stands in for a template's font on this system.
QFont StandInFont(std::string_view templateFont, int points);

BaseUnits MeasureBaseUnits(const QFont& font);

QRect ToPixels(BaseUnits units, int x, int y, int cx, int cy);

} // namespace merniks::qt
