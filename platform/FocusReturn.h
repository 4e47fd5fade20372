#pragma once

// Where the focus goes when a form comes back: when a modal box it opened closes, and when its
// window is activated again after another window had the activation. The control that had the
// focus when the form was left gets it back, once and directly, with its caret and selection;
// the backend notes what it had and carries out the answer.

#include "platform/DialogManager.h"

#include <optional>

namespace merniks {

// A field's selection in UTF-16 units; Start == End is a caret with nothing selected.
struct TextSelection {
    int Start = 0;
    int End = 0;
    friend bool operator==(const TextSelection&, const TextSelection&) = default;
};

// A control with the focus; Selection for a field. No selection on the way back: the control is
// entered as if tabbed to.
struct FocusSpot {
    int Control = -1; // index into the template's controls; -1: none of the form's
    std::optional<TextSelection> Selection;
    friend bool operator==(const FocusSpot&, const FocusSpot&) = default;
};

enum class FormComesBack {
    ModalBoxClosed, // the caret at the end of what was selected: typing goes on, replacing nothing
    Reactivated,    // everything as it was left
};

class FocusReturn {
public:
    // The form is left with `focused` having the focus. No control of the form (the focus was
    // already taken by a modal box or the menu bar) keeps the spot noted before.
    void Left(const FocusSpot& focused);

    // The control noted, or -1.
    int KeptControl() const { return Kept.Control; }

    // Where the focus goes as the form comes back. `keptTakesFocus` says whether the control
    // noted is still shown and enabled; one that is not gives way to the first tab stop.
    FocusSpot Back(FormComesBack how, const DialogManager& manager, bool keptTakesFocus) const;

private:
    FocusSpot Kept;
};

} // namespace merniks
