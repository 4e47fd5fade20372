#pragma once

// What Ctrl+C copies in a dialog, as the classic message box copies its text: where the focus is
// on a control with no selected text, the dialog's own text goes to the clipboard. In a form that
// is the results shown last, one line a value, "column<TAB>row<TAB>value" in reading order; in a
// box of text (About) its text. A field with selected text keeps its own Ctrl+C.

#include "platform/AccessibilityModel.h"
#include "platform/ResourceTypes.h"

#include <span>
#include <string>

namespace merniks {

// focused: the template index of the control with the focus, or -1; hasSelection: whether it is
// an edit field with selected text.
bool CopiesDialogText(std::span<const ControlTemplate> controls, int focused, bool hasSelection);

// shownGroups: the group boxes whose values were computed last (template indices), in display
// order; none before the first computation.
std::string DialogTextToCopy(const AccessibilityModel& model, std::span<const int> shownGroups,
                             const ShownText& shown);

} // namespace merniks
