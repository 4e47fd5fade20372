#pragma once

#include "resources/VectorArt.h"

#include <string>

namespace merniks {

// The picture as an SVG document of the same side, one element per shape, in painting order.
std::string EncodeSvg(const VectorArt& art);

} // namespace merniks
