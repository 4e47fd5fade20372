#pragma once

#include "platform/ResourceTypes.h"

#include <cstdint>
#include <vector>

namespace merniks {

// An .ico file holding each image of the icon, in order, as a 4-bit bitmap with an AND mask.
// Expects 16-colour images of at most 256 × 256 pixels with opaque palettes.
std::vector<std::uint8_t> EncodeIco(const IconTemplate& icon);

} // namespace merniks
