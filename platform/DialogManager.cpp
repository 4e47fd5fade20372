/*
 * Answers keyboard, click and check events for one dialog from its own copy of the template's
 * controls. Key handling is const: it returns an action and changes nothing. Tab order shifts only
 * when the caller reports a check, because that rewrites the tab-stop style of radio buttons,
 * which later Tab searches read.
 */
#include "platform/DialogManager.h"

namespace merniks {

// The controls are copied because radio checks rewrite their styles. All checks start false,
// whatever the dialog shows, until one is reported.
DialogManager::DialogManager(std::span<const ControlTemplate> controls)
    : Controls(controls.begin(), controls.end()), Checked(controls.size(), false) {}

bool DialogManager::CanTakeFocus(int index) const {
    if (!Valid(index))
        return false;
    const ControlKind kind = Controls[index].Kind;
    return kind != ControlKind::StaticText && kind != ControlKind::GroupBox;
}

bool DialogManager::IsTabStop(int index) const {
    return CanTakeFocus(index) && HasStyle(Controls[index].Style, TabStop);
}

bool DialogManager::WantsArrows(int index) const {
    return Valid(index) && Controls[index].Kind == ControlKind::Edit;
}

bool DialogManager::IsRadio(int index) const {
    return Valid(index) && Controls[index].Kind == ControlKind::AutoRadioButton;
}

int DialogManager::FirstTabStop() const {
    for (int i = 0; i < static_cast<int>(Controls.size()); ++i)
        if (IsTabStop(i))
            return i;
    return -1;
}

int DialogManager::NextTabStop(int from, bool backwards) const {
    const int n = static_cast<int>(Controls.size());
    if (n == 0)
        return -1;
    // With no focus, the start is chosen so that the first step lands on an end: for five
    // controls, forwards goes from 4 to 0 and backwards from 0 to 4.
    int i = from < 0 ? (backwards ? 0 : n - 1) : from;
    // The nth step comes back to the starting control, so a lone tab stop that has the focus is
    // returned again.
    for (int step = 0; step < n; ++step) {
        i = backwards ? (i + n - 1) % n : (i + 1) % n;
        if (IsTabStop(i))
            return i;
    }
    return -1;
}

std::vector<int> DialogManager::GroupOf(int index) const {
    const int n = static_cast<int>(Controls.size());
    if (index < 0 || index >= n)
        return {};
    // Control 0 begins a group even without the style, since the walk back stops there.
    int first = index;
    while (first > 0 && !HasStyle(Controls[first].Style, GroupStart))
        --first;
    std::vector<int> group{first};
    for (int i = first + 1; i < n && !HasStyle(Controls[i].Style, GroupStart); ++i)
        group.push_back(i);
    return group;
}

int DialogManager::NextInGroup(int from, bool backwards) const {
    const std::vector<int> group = GroupOf(from);
    const int n = static_cast<int>(group.size());
    int pos = 0;
    while (pos < n && group[pos] != from)
        ++pos;
    // Stops one short of a full circle, so a group with no other focusable member gives -1. An
    // invalid index gives an empty group, and the loop never reaches the modulo by zero.
    for (int step = 1; step < n; ++step) {
        // Stepping back adds n - step to keep the sum non-negative: in a group of four at position
        // 1, (1 + 3) % 4 is 0.
        const int candidate = group[(pos + (backwards ? n - step : step)) % n];
        if (CanTakeFocus(candidate))
            return candidate;
    }
    return -1;
}

// As the classic button does whenever its check is set: a checked radio button is a tab stop,
// an unchecked one is not. Until its check is first set a button keeps the template's tab stop.
void DialogManager::SetRadioCheck(int index, bool checked) {
    // There is no range check here; callers pass only indices that IsRadio accepted.
    Checked[index] = checked;
    if (checked)
        Controls[index].Style |= TabStop;
    else
        Controls[index].Style &= ~static_cast<std::uint32_t>(TabStop);
}

// An auto radio button checked by the user unchecks every other one of its group, each of which
// then stops being a tab stop: Tab reaches the group at its checked button only.
void DialogManager::CheckedByUser(int index) {
    if (!IsRadio(index))
        return;
    for (int other : GroupOf(index))
        if (IsRadio(other))
            SetRadioCheck(other, other == index);
}

void DialogManager::CheckSetByProgram(int index, bool checked) {
    if (!IsRadio(index))
        return;
    // Only buttons recorded as checked are cleared, so those never set keep the template's tab
    // stop. Setting false touches this button alone.
    if (checked)
        for (int other : GroupOf(index))
            if (other != index && IsRadio(other) && Checked[other])
                SetRadioCheck(other, false);
    SetRadioCheck(index, checked);
}

int DialogManager::FocusAfterClick(int clicked, int focused) const {
    return CanTakeFocus(clicked) ? clicked : focused;
}

DialogAction DialogManager::HandleKey(DialogKey key, int focused) const {
    using Kind = DialogAction::Kind;
    switch (key) {
    case DialogKey::Tab:
    case DialogKey::BackTab: {
        const int next = NextTabStop(focused, key == DialogKey::BackTab);
        if (next < 0)
            return {};
        return {Kind::MoveFocus, next, false, 0};
    }
    case DialogKey::Left:
    case DialogKey::Right:
    case DialogKey::Up:
    case DialogKey::Down: {
        if (focused < 0 || WantsArrows(focused))
            return {};
        const bool backwards = key == DialogKey::Left || key == DialogKey::Up;
        const int next = NextInGroup(focused, backwards);
        if (next < 0)
            return {};
        // CheckRadio only asks for the check; the tab stops stay as they are until CheckedByUser
        // is called.
        return {Kind::MoveFocus, next, IsRadio(next), 0};
    }
    case DialogKey::Enter:
        // Enter presses a focused push button itself; from any other control, or with no focus, it
        // issues the OK command.
        if (Valid(focused) && Controls[focused].Kind == ControlKind::PushButton)
            return {Kind::PressButton, focused, false, 0};
        return {Kind::Command, -1, false, OkCommand};
    case DialogKey::Escape:
        return {Kind::Command, -1, false, CancelCommand};
    }
    return {};
}

} // namespace merniks
