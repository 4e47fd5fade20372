#pragma once

#include "platform/ResourceTypes.h"

#include <QIcon>
#include <QImage>

namespace merniks::qt {

QImage ToImage(const IconImage& image);
QImage ToImage(const ArgbImage& image);
// The window icon: the icon's images and its drawn sides up to this one (a 2x title bar, a task
// switcher).
inline constexpr int LargestWindowIconSide = 64;
QIcon ToIcon(const IconTemplate& icon);

} // namespace merniks::qt
