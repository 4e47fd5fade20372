/*
 * Keeps one saved text and swaps it with the field's current one on each undo. Changed decides
 * whether an edit joins the running step or saves a new text, and Undo ends the run, so the next
 * edit starts a step.
 */
#include "platform/FieldRuleUndo.h"

#include <utility>

namespace merniks {

void FieldUndo::Changed(FieldSource source, const std::u16string& before, std::size_t from,
                        std::size_t to, const FieldResult& after) {
    // An undo put back through the rule arrives as History; recording it would overwrite the text
    // just swapped in.
    if (source == FieldSource::History || source == FieldSource::Preedit)
        return;
    if (source == FieldSource::Program) {
        Saved.reset();
        Undone = false;
        Going = Run::None;
        return;
    }
    const bool keyed = source == FieldSource::Typed || source == FieldSource::Composed;
    const bool deletes = keyed && after.Caret == from && to > from;
    const bool types = keyed && after.Caret > from;
    // Backspace from 5 removes [4, 5), then [3, 4), whose end meets RunAt 4; forward delete keeps
    // removing at the same start.
    const bool goesOn = (types && from == to && Going == Run::Typing && from == RunAt) ||
                        (deletes && Going == Run::Deleting && (to == RunAt || from == RunAt));
    if (!goesOn || !Saved) {
        Saved = FieldState{before, from, from};
        Undone = false;
    }
    Going = types ? Run::Typing : deletes ? Run::Deleting : Run::None;
    RunAt = types ? after.Caret : from;
}

std::optional<FieldState> FieldUndo::Undo(const std::u16string& now, std::size_t caret) {
    if (!Saved)
        return std::nullopt;
    FieldState given = std::exchange(*Saved, FieldState{now, caret, caret});
    // The caret goes where the texts part: after what came back.
    std::size_t head = 0;
    while (head < given.Text.size() && head < now.size() && given.Text[head] == now[head])
        ++head;
    std::size_t tail = 0;
    // The tail may not overlap the head: from "a" back to "aa", head is 1, tail stays 0 and the
    // caret lands at 2.
    while (tail < given.Text.size() - head && tail < now.size() - head &&
           given.Text[given.Text.size() - 1 - tail] == now[now.size() - 1 - tail])
        ++tail;
    given.SelectionStart = given.SelectionEnd = given.Text.size() - tail;
    Undone = !Undone;
    Going = Run::None;
    return given;
}

std::optional<FieldState> FieldUndo::Redo(const std::u16string& now, std::size_t caret) {
    if (!CanRedo())
        return std::nullopt;
    return Undo(now, caret);
}

} // namespace merniks
