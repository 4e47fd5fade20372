#pragma once

#include "platform/DialogUnits.h"

#include <QFont>
#include <QRect>

#include <string_view>

namespace merniks::qt {

using merniks::BaseUnits;

// The font that stands in for a template's font on this system.
QFont StandInFont(std::string_view templateFont, int points);

BaseUnits MeasureBaseUnits(const QFont& font);

// A template rectangle in this dialog's pixels.
QRect ToQRect(BaseUnits units, int x, int y, int cx, int cy);

} // namespace merniks::qt
