#pragma once

// The dialog manager's keyboard and focus rules as plain logic over a template: which control a
// key moves the focus to, which command it issues, which controls are tab stops now, and where
// the focus goes after a click. Backends feed it keys, clicks and checks, and carry out its answer.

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
    // Whether Tab stops at the control now: its template style, as its check has changed it.
    bool IsTabStop(int index) const;

    // The user checked an auto radio button (a click, an arrow key, a reader's action): the
    // others of its group are unchecked.
    void CheckedByUser(int index);
    // The program set a check box's or radio button's state; a radio button checked this way
    // unchecks the one of its group that was checked.
    void CheckSetByProgram(int index, bool checked);

    // Where the focus is after a click on control `clicked` (-1: the dialog's background): on
    // the control if it takes the focus, else where it was.
    int FocusAfterClick(int clicked, int focused) const;

private:
    int NextTabStop(int from, bool backwards) const;
    int NextInGroup(int from, bool backwards) const;
    bool WantsArrows(int index) const;
    bool IsRadio(int index) const;
    void SetRadioCheck(int index, bool checked);
    bool Valid(int index) const { return index >= 0 && index < static_cast<int>(Controls.size()); }

    // The template's controls, with each radio button's tab stop as its check has set it.
    std::vector<ControlTemplate> Controls;
    std::vector<bool> Checked;
};

} // namespace merniks
