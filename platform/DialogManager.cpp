#include "platform/DialogManager.h"

namespace merniks {

DialogManager::DialogManager(std::span<const ControlTemplate> controls) : Controls(controls) {}

bool DialogManager::CanTakeFocus(int index) const {
    if (index < 0 || index >= static_cast<int>(Controls.size()))
        return false;
    const ControlKind kind = Controls[index].Kind;
    return kind != ControlKind::StaticText && kind != ControlKind::GroupBox;
}

bool DialogManager::WantsArrows(int index) const {
    return index >= 0 && index < static_cast<int>(Controls.size()) &&
           Controls[index].Kind == ControlKind::Edit;
}

int DialogManager::FirstTabStop() const {
    for (int i = 0; i < static_cast<int>(Controls.size()); ++i)
        if (HasStyle(Controls[i].Style, TabStop) && CanTakeFocus(i))
            return i;
    return -1;
}

int DialogManager::NextTabStop(int from, bool backwards) const {
    const int n = static_cast<int>(Controls.size());
    if (n == 0)
        return -1;
    int i = from < 0 ? (backwards ? 0 : n - 1) : from;
    for (int step = 0; step < n; ++step) {
        i = backwards ? (i + n - 1) % n : (i + 1) % n;
        if (HasStyle(Controls[i].Style, TabStop) && CanTakeFocus(i))
            return i;
    }
    return -1;
}

std::vector<int> DialogManager::GroupOf(int index) const {
    const int n = static_cast<int>(Controls.size());
    if (index < 0 || index >= n)
        return {};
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
    for (int step = 1; step < n; ++step) {
        const int candidate = group[(pos + (backwards ? n - step : step)) % n];
        if (CanTakeFocus(candidate))
            return candidate;
    }
    return -1;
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
        const bool radio = Controls[next].Kind == ControlKind::AutoRadioButton;
        return {Kind::MoveFocus, next, radio, 0};
    }
    case DialogKey::Enter:
        if (focused >= 0 && focused < static_cast<int>(Controls.size()) &&
            Controls[focused].Kind == ControlKind::PushButton)
            return {Kind::PressButton, focused, false, 0};
        return {Kind::Command, -1, false, OkCommand};
    case DialogKey::Escape:
        return {Kind::Command, -1, false, CancelCommand};
    }
    return {};
}

} // namespace merniks
