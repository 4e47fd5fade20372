#pragma once

// The form rearranged for a screen too narrow for its template: the same controls in the same
// order, each kept whole, placed in lines one above the other so that nothing reaches past the
// width. A backend measures the width and the texts; where the controls go is decided here.

#include "platform/ResourceTypes.h"

#include <vector>

namespace merniks {

// A rectangle in dialog units.
struct DialogRect {
    int X = 0, Y = 0, Cx = 0, Cy = 0;
    friend bool operator==(const DialogRect&, const DialogRect&) = default;
};

// What the backend measured, in dialog units of the font that draws.
struct NarrowRoom {
    int Width = 0;      // the dialog's client area
    int LineHeight = 0; // the least height of a control one taps: a finger's target
    // By template index, the size each control's text takes on one line; none, or 0, where the
    // template's size holds it.
    std::vector<DialogRect> TextSizes = {};
};

struct NarrowLayout {
    std::vector<DialogRect> Controls; // by template index
    int Cx = 0, Cy = 0;               // the client area that shows them with their margins
};

// Whether the template's own arrangement is wider than the room.
bool NeedsNarrowArrangement(const DialogTemplate& dialog, int width);

// Lines are read off the template as the reading order reads them (controls whose heights
// overlap form one line, left to right); each line is filled from the left as far as the width
// goes, a text kept with the control after it. A radio button, a check box and a group box take
// a line of their own, across the whole width; a group box holds its own controls arranged the
// same way inside it. A control one taps is at least the line height tall; a text wider than
// the width wraps onto more lines; an edit field keeps its template width (its width is what it
// holds). A lone line of a control the template centres stays centred.
NarrowLayout ArrangeNarrow(const DialogTemplate& dialog, const NarrowRoom& room);

} // namespace merniks
