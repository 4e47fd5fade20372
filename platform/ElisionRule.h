#pragma once

// Where a text too long for its box is cut: a static text of one line in its template shows the
// start of its text and "…" once the text is wider than the box, and its tooltip, what a screen
// reader reads and what Ctrl+C copies hold the whole text. A text of several lines wraps instead.
// The backend measures the text in the control's font and draws the cut.

#include "platform/ResourceTypes.h"

namespace merniks {

// Whether the control ever shows its text cut: by its template, whatever text it shows later.
bool MayElide(const ControlTemplate& control);

// Whether a text this wide is cut in a box this wide: only once it is wider, by any part of a
// pixel; a text exactly as wide as the box shows whole.
bool IsElided(double textWidth, double boxWidth);

} // namespace merniks
