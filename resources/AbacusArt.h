#pragma once

#include "resources/VectorArt.h"

namespace merniks {

// The abacus of the program icon drawn for a square of the given side, its lines placed on
// whole pixels of that size: the larger icons and the SVG are made from this one drawing.
VectorArt DrawAbacus(int side);

} // namespace merniks
