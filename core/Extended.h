#pragma once

#include "core/HardwareExtended.h"

// The software path is always built and tested; the program includes it only where it runs on
// it, which keeps Boost's stream set-up out of the program's start.
#if !MERNIKS_HAS_HARDWARE_EXTENDED || defined(MERNIKS_SOFTWARE_EXTENDED)
#include "core/SoftwareExtended.h"
#endif

namespace merniks {

// The double-extended type the program computes with.
#if MERNIKS_HAS_HARDWARE_EXTENDED && !defined(MERNIKS_SOFTWARE_EXTENDED)
using Extended = HardwareExtended;
#else
using Extended = SoftwareExtended;
#endif

} // namespace merniks
