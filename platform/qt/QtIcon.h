#pragma once

#include "platform/ResourceTypes.h"

#include <QIcon>
#include <QImage>

namespace merniks::qt {

QImage ToImage(const IconImage& image);
QImage ToImage(const ArgbImage& image);
QIcon ToIcon(const IconTemplate& icon);

} // namespace merniks::qt
