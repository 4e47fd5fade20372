/*
 * Links the controls of a dialog by index, from their kinds and rectangles. Group boxes are
 * settled first, because a label counts only within its control's own group. Labels come next, and
 * the reverse lists are filled from the finished Group and Label, so both directions agree.
 */
#include "platform/qt/AccessibleStructure.h"

#include <algorithm>
#include <utility>

namespace merniks::qt {

namespace {

bool Inside(const ControlTemplate& inner, const ControlTemplate& outer) {
    return inner.X >= outer.X && inner.Y >= outer.Y && inner.X + inner.Cx <= outer.X + outer.Cx &&
           inner.Y + inner.Cy <= outer.Y + outer.Cy;
}

// Touching edges don't count: a control at Y 10 with height 8 shares a row with one at Y 17, but
// not with one at Y 18.
bool SameRow(const ControlTemplate& a, const ControlTemplate& b) {
    return a.Y < b.Y + b.Cy && b.Y < a.Y + a.Cy;
}

bool TakesLabel(ControlKind kind) {
    return kind == ControlKind::Edit || kind == ControlKind::AutoCheckBox ||
           kind == ControlKind::AutoRadioButton;
}

} // namespace

AccessibleStructure DescribeStructure(const std::vector<ControlTemplate>& controls) {
    const int count = static_cast<int>(controls.size());
    AccessibleStructure s;
    s.Group.assign(count, AccessibleStructure::None);
    s.Label.assign(count, AccessibleStructure::None);
    s.Labelled.resize(count);
    s.Members.resize(count);

    for (int g = 0; g < count; ++g) {
        if (controls[g].Kind != ControlKind::GroupBox)
            continue;
        // Where boxes overlap or nest, the first in template order keeps the control. Boxes
        // themselves are never put in a group.
        for (int i = 0; i < count; ++i)
            if (i != g && controls[i].Kind != ControlKind::GroupBox &&
                s.Group[i] == AccessibleStructure::None && Inside(controls[i], controls[g]))
                s.Group[i] = g;
    }
    for (int i = 0; i < count; ++i)
        if (s.Group[i] != AccessibleStructure::None)
            s.Members[s.Group[i]].push_back(i);
    for (std::vector<int>& members : s.Members)
        std::stable_sort(members.begin(), members.end(), [&](int a, int b) {
            return std::pair(controls[a].Y, controls[a].X) <
                   std::pair(controls[b].Y, controls[b].X);
        });

    for (int i = 0; i < count; ++i) {
        const ControlTemplate& control = controls[i];
        const bool grouped = s.Group[i] != AccessibleStructure::None;
        if (!TakesLabel(control.Kind) && !(grouped && control.Kind == ControlKind::StaticText))
            continue;
        int best = AccessibleStructure::None;
        for (int j = 0; j < count; ++j) {
            const ControlTemplate& other = controls[j];
            // The text must end at or before the control's left edge. Of those that do, the one
            // starting furthest right wins; with equal X the earlier index stays.
            if (other.Kind != ControlKind::StaticText || s.Group[j] != s.Group[i] ||
                !SameRow(other, control) || other.X + other.Cx > control.X)
                continue;
            if (best == AccessibleStructure::None || other.X > controls[best].X)
                best = j;
        }
        s.Label[i] = best;
    }
    for (int i = 0; i < count; ++i)
        if (s.Label[i] != AccessibleStructure::None)
            s.Labelled[s.Label[i]].push_back(i);
    return s;
}

} // namespace merniks::qt
