#pragma once

// What a screen reader is told about a dialog beyond its controls: which static text labels which
// control, and which controls each group box holds. Worked out once from the template.

#include "platform/ResourceTypes.h"

#include <vector>

namespace merniks::qt {

struct AccessibleStructure {
    static constexpr int None = -1;
    // All by template index.
    std::vector<int> Group;                 // the group box around the control, or None
    std::vector<int> Label;                 // the static text that labels the control, or None
    std::vector<std::vector<int>> Labelled; // the controls that a static text labels
    std::vector<std::vector<int>> Members;  // a group box's controls, top to bottom, left to right
};

// A group box holds the controls that lie wholly inside it. A field, check box or radio button is
// labelled by the nearest static text on its left on the same row; so is a static text inside a
// group box, by one in the same group (a value by its row's name).
AccessibleStructure DescribeStructure(const std::vector<ControlTemplate>& controls);

} // namespace merniks::qt
