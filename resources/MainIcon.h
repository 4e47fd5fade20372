#pragma once

#include "platform/ResourceTypes.h"

namespace merniks {

// The program icon, an abacus; the .ico and PNG files are written from the same data.
IconTemplate BuildMainIcon();

} // namespace merniks
