#pragma once

#include "platform/ResourceTypes.h"

#include <cstdint>
#include <vector>

namespace merniks {

// A PNG file of the image as 8-bit RGBA, its zlib stream made of stored (uncompressed) blocks.
std::vector<std::uint8_t> EncodePng(const ArgbImage& image);
std::vector<std::uint8_t> EncodePng(const IconImage& image);

} // namespace merniks
