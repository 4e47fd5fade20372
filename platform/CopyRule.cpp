/*
 * Decides whether a copy request takes the dialog's own text and builds that text from the
 * accessibility model. Values are read through the caller's callback, so they are those on show at
 * that moment.
 */
#include "platform/CopyRule.h"

namespace merniks {

bool CopiesDialogText(std::span<const ControlTemplate> controls, int focused, bool hasSelection) {
    const bool inField = focused >= 0 && static_cast<std::size_t>(focused) < controls.size() &&
                         controls[static_cast<std::size_t>(focused)].Kind == ControlKind::Edit;
    return !(inField && hasSelection);
}

std::string DialogTextToCopy(const AccessibilityModel& model, std::span<const int> shownGroups,
                             const ShownText& shown) {
    std::string text;
    for (const int box : shownGroups) {
        const int group = model.GroupOfBox(box);
        if (group == NoAccessible)
            continue;
        const AccessibleGroup& column = model.Groups[static_cast<std::size_t>(group)];
        for (const int member : column.Members) {
            const AccessibleControl& value = model.Controls[static_cast<std::size_t>(member)];
            if (value.Role != AccessibleRole::Value)
                continue;
            // A value with no label gets an empty row name, so its line still has both tabs.
            const std::string row = value.LabelledBy != NoAccessible ? shown(value.LabelledBy) : "";
            text += column.Name + '\t' + row + '\t' + shown(member) + '\n';
        }
    }
    // Reached with no groups, or with groups that hold no values. With an empty description too,
    // the result is empty.
    if (text.empty() && !model.Description.empty())
        return model.Description;
    return text;
}

} // namespace merniks
