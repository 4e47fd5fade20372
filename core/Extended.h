#pragma once

#include "core/HardwareExtended.h"
#include "core/SoftwareExtended.h"

namespace merniks {

// The double-extended type the program computes with.
#if MERNIKS_HAS_HARDWARE_EXTENDED && !defined(MERNIKS_SOFTWARE_EXTENDED)
using Extended = HardwareExtended;
#else
using Extended = SoftwareExtended;
#endif

} // namespace merniks
