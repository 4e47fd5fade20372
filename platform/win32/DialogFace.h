#pragma once

#include "platform/ResourceTypes.h"

#include <windows.h>

#include <string>

namespace merniks::win32 {

// The face a dialog is drawn in, and so the one its dialog units come from: the template's own
// face where the system has it with Cyrillic letters, otherwise, of the faces that have them,
// the one whose letters are closest in average width, height and weight to the template font's
// at 96 DPI, scaled to the screen's DPI, of the template font's family where there is one, and
// in which every text of the template fits its control. A raster template font has no larger
// sizes for high DPI; the face chosen in its place grows with the DPI as the template's units
// would.
std::wstring DialogDrawingFace(const DialogTemplate& dialog);

} // namespace merniks::win32
