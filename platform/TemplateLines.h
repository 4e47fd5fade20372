#pragma once

// Reading a template's controls the way a reader reads the form: top to bottom in lines, left to
// right in each.

#include "platform/ResourceTypes.h"

#include <vector>

namespace merniks {

bool Inside(const ControlTemplate& inner, const ControlTemplate& outer);

// The controls by line: controls whose heights overlap read as one line, in order of x; a label
// drawn a little lower than its field still reads before it.
std::vector<std::vector<int>> ReadingLines(std::vector<int> indices,
                                           const std::vector<ControlTemplate>& controls);

} // namespace merniks
