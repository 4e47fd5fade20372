#pragma once

// What a screen reader is told about a dialog, worked out once from its template: each control's
// role, name, description, the label tied to it, its group and its place in reading order; the
// dialog's own name and description; and the words to announce after a command. Backends map it
// to their accessibility interface.

#include "platform/ResourceTypes.h"

#include <functional>
#include <span>
#include <string>
#include <vector>

namespace merniks {

enum class AccessibleRole {
    PushButton,
    Label, // a static text tied to another control or group
    Text,  // a static text on its own: a line of the dialog, the About box's text
    Value, // a static text in a group box, named by its column and row
    Edit,
    CheckBox,
    RadioButton,
    GroupBox,
};

// How the dialog is shown: a frame's client is part of its frame's window, a modal dialog a
// window of its own.
enum class DialogUse { Client, Window };

inline constexpr int NoAccessible = -1;

struct AccessibleControl {
    AccessibleRole Role = AccessibleRole::Text;
    // What a reader calls the control. Where NamedByText is set it is the control's own text,
    // here as the template has it: a backend reads the text the control shows now.
    std::string Name;
    bool NamedByText = false;
    std::string Description;
    int LabelledBy = NoAccessible;  // the static text that names it
    int DescribedBy = NoAccessible; // the static text that describes it
    std::vector<int> LabelFor;      // the controls a label names
    std::vector<int> DescriptionFor;
    int Group = NoAccessible; // index into AccessibilityModel::Groups
    int Order = 0;            // place in the reading order
};

// A group box with the controls drawn inside it, or the radio buttons a static text sets apart.
struct AccessibleGroup {
    std::string Name;
    int Box = NoAccessible;        // the group box control, where there is one
    int LabelledBy = NoAccessible; // the static text that names a group without a box
    bool Radio = false;            // a set of radio buttons, one of which is checked
    std::vector<int> Members;      // in reading order
};

struct AccessibilityModel {
    // A window's name is its caption and its description its free-standing text; a client has
    // neither (the frame's title names the window), and a backend gives an empty name as none at
    // all, never the toolkit's own guess such as the template's unseen caption.
    std::string Name;
    std::string Description;
    std::vector<int> DescribedBy;            // the texts its description is made of
    std::vector<AccessibleControl> Controls; // by template index
    std::vector<AccessibleGroup> Groups;
    std::vector<int> ReadingOrder; // template indices, a group's members after the group's box

    // The group whose box control `index` is, or NoAccessible.
    int GroupOfBox(int index) const;
};

AccessibilityModel BuildAccessibilityModel(const DialogTemplate& dialog, DialogUse use);

// The text a control shows now, by template index.
using ShownText = std::function<std::string(int index)>;

// What these controls show, to be said at once: "Обычный: Сумма 100.00, НДС 20.00." for a group
// box (its values after their rows), "Ставка НДС, % 20." for any other control.
std::string DescribeShown(const AccessibilityModel& model, std::span<const int> indices,
                          const ShownText& shown);

// What became of a set of edit fields: opened to typing, their values applied, or their old
// values written back after a refusal.
enum class FieldsChange { Opened, Applied, Restored };

std::string DescribeFieldsChange(const AccessibilityModel& model, FieldsChange change,
                                 std::span<const int> indices, const ShownText& shown);

} // namespace merniks
