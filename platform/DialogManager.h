#pragma once

// The dialog manager's keyboard rules as plain logic over a template: which control a key moves
// the focus to, and which command it issues. Backends feed it keys and carry out its answer.

#include "platform/ResourceTypes.h"

#include <span>
#include <vector>

namespace merniks {

enum class DialogKey { Tab, BackTab, Left, Right, Up, Down, Enter, Escape };

// Command ids the dialog manager issues on its own.
inline constexpr int OkCommand = 1;
inline constexpr int CancelCommand = 2;

struct DialogAction {
    enum class Kind {
        None,        // the key is not the dialog's: the focused control keeps it
        MoveFocus,   // focus Control; if it is an auto radio button, check it too
        PressButton, // press the push button Control, as a click would
        Command,     // issue CommandId to the dialog
    };
    Kind What = Kind::None;
    int Control = -1; // index into the template's controls
    bool CheckRadio = false;
    int CommandId = 0;

    friend bool operator==(const DialogAction&, const DialogAction&) = default;
};

class DialogManager {
public:
    explicit DialogManager(std::span<const ControlTemplate> controls);

    // focused: index of the control that has the focus, or -1.
    DialogAction HandleKey(DialogKey key, int focused) const;

    // Index of the first tab stop, or -1 when there is none.
    int FirstTabStop() const;

    // Indices of the controls in the group of control `index` (group-start to the next one).
    std::vector<int> GroupOf(int index) const;

    bool CanTakeFocus(int index) const;

private:
    int NextTabStop(int from, bool backwards) const;
    int NextInGroup(int from, bool backwards) const;
    bool WantsArrows(int index) const;

    std::span<const ControlTemplate> Controls;
};

} // namespace merniks
