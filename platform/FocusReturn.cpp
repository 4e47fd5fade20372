/*
 * Notes the last focused control of a form and answers where focus returns, falling back to the
 * first tab stop.
 */
#include "platform/FocusReturn.h"

namespace merniks {

void FocusReturn::Left(const FocusSpot& focused) {
    if (focused.Control >= 0)
        Kept = focused;
}

FocusSpot FocusReturn::Back(FormComesBack how, const DialogManager& manager,
                            bool keptTakesFocus) const {
    if (Kept.Control < 0 || !manager.CanTakeFocus(Kept.Control) || !keptTakesFocus)
        return {manager.FirstTabStop(), std::nullopt};
    FocusSpot back = Kept;
    // Collapses a selection of 2 to 5 into a caret at 5.
    if (how == FormComesBack::ModalBoxClosed && back.Selection)
        back.Selection = TextSelection{back.Selection->End, back.Selection->End};
    return back;
}

} // namespace merniks
