#pragma once

#include "platform/ResourceTypes.h"

#include <windows.h>

#include <string>
#include <vector>

namespace merniks::win32 {

// A copy of the program's extended dialog template resource, ready for the Indirect calls:
// drawn in the given face (the template's font size kept), and, for a child window, without a
// popup's caption, sizing border and frame edges, a thin border instead. Empty when the
// resource is missing or not an extended template.
std::vector<DWORD> DialogTemplateBytes(HINSTANCE instance, const DialogTemplate& dialog,
                                       const std::wstring& face, bool asChild);

} // namespace merniks::win32
