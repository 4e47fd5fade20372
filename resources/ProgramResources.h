#pragma once

#include "platform/ResourceTypes.h"

namespace merniks {

// The program's dialogs, menu and icon, built once on first use and never changed.
const ResourceModule& ProgramResources();

} // namespace merniks
