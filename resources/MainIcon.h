#pragma once

#include "platform/ResourceTypes.h"

namespace merniks {

// The program icon, an abacus: 32 and 16 pixels drawn by hand in 16 colours (the .ico holds
// these), larger sides drawn from its vector form. The PNG and SVG files come from the same data.
IconTemplate BuildMainIcon();

} // namespace merniks
