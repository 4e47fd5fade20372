#pragma once

#include "platform/ResourceTypes.h"

#include <windows.h>

#include <string>

namespace merniks::win32 {

// The face a dialog is drawn in, and so the one its dialog units come from: the template's own
// face where the system has it with Cyrillic letters at the size it means and every text fits in
// it; otherwise, of the faces that have them, the one whose letters are closest in average width,
// height and weight to the template font's at 96 DPI, scaled to the screen's DPI, of the template
// font's family where there is one, and in which every text of the template fits its control. A
// raster face has a few sizes, and past the largest the system gives that one whatever is asked:
// there the form would stop growing with the DPI while the rest of the screen grows.
std::wstring DialogDrawingFace(const DialogTemplate& dialog);

// Whether the template's own face is there at the size it means at the screen's DPI.
bool TemplateFaceAtItsSize(const DialogTemplate& dialog);

// The font of a face at a dialog font's size in points, at `dpi`.
LOGFONTW FontOf(const std::wstring& face, int points, int dpi, BYTE charset);
bool SameFace(const std::wstring& a, const std::wstring& b);
int ScreenDpi();

} // namespace merniks::win32
