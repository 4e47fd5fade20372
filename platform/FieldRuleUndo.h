#pragma once

// The one level of undo an edit field keeps, as the classic edit keeps it: the text before the
// last step. An undo swaps it with the text now, so a second undo takes the first back; a redo
// takes back only an undo. Each backend reports the changes the rule let in and carries out what
// an undo gives; its own history, if it has one, is never used.

#include "platform/FieldRule.h"

#include <cstddef>
#include <optional>
#include <string>

namespace merniks {

class FieldUndo {
public:
    // A change the rule let in, from before to after: after.Text is what the field holds now and
    // [from, to) of before.Text is what it replaced. Typing that goes on where the last typed
    // text ended, and deleting that goes on where the last deletion was, join the step before;
    // every other change is a step of its own. The program's text leaves nothing to undo.
    void Changed(FieldSource source, const std::u16string& before, std::size_t from, std::size_t to,
                 const FieldResult& after);

    // The text and caret an undo (or a redo) gives for a field that holds `now`, remembering
    // `now` in its place; none when there is nothing to give. The backend puts the text in
    // through the rule as a change from history.
    std::optional<FieldState> Undo(const std::u16string& now, std::size_t caret);
    std::optional<FieldState> Redo(const std::u16string& now, std::size_t caret);

    bool CanUndo() const { return Saved.has_value(); }
    bool CanRedo() const { return Saved.has_value() && Undone; }

private:
    enum class Run { None, Typing, Deleting };

    std::optional<FieldState> Saved;
    bool Undone = false;
    Run Going = Run::None;
    std::size_t RunAt = 0; // where typing goes on, or where the last deletion began
};

} // namespace merniks
