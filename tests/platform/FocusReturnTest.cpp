/*
 * Checks which control and selection get the focus when a form comes back. Each row notes the
 * spots left, in turn, then asks for the spot to return to, given the way back and whether the
 * kept control can still take the focus. Controls are positions in Sample, not ids, and control 0
 * is what every row without a usable spot expects.
 */
#include "platform/FocusReturn.h"

#include <gtest/gtest.h>

#include <vector>

namespace merniks {
namespace {

ControlTemplate Control(int id, ControlKind kind, std::uint32_t style) {
    return {id, kind, "", 0, 0, 10, 10, style};
}

// A button first, a label, a field, a check box.
const std::vector<ControlTemplate> Sample{
    Control(1, ControlKind::PushButton, TabStop),           // 0
    Control(NoControlId, ControlKind::StaticText, NoStyle), // 1
    Control(20, ControlKind::Edit, TabStop | Border),       // 2
    Control(31, ControlKind::AutoCheckBox, TabStop),        // 3
};

// Reactivation gives this selection back whole, while a closed modal box leaves only a caret at
// its end, {3, 3}.
constexpr TextSelection Some{1, 3};

TEST(FocusReturn, TheControlLeftComesBackAsTheWayBackSays) {
    struct Case {
        const char* name;
        std::vector<FocusSpot> left; // in turn
        FormComesBack how;
        int gone; // a control no longer shown or enabled, or -1
        FocusSpot expected;
    };
    const Case cases[] = {
        {"a field, reactivated", {{2, Some}}, FormComesBack::Reactivated, -1, {2, Some}},
        {"a field, after a box", {{2, Some}}, FormComesBack::ModalBoxClosed, -1, {2, {{3, 3}}}},
        {"a caret, after a box", {{2, {{2, 2}}}}, FormComesBack::ModalBoxClosed, -1, {2, {{2, 2}}}},
        {"a check box", {{3, {}}}, FormComesBack::Reactivated, -1, {3, {}}},
        {"a box had taken the focus already",
         {{3, {}}, {-1, {}}},
         FormComesBack::Reactivated,
         -1,
         {3, {}}},
        {"the last of several", {{3, {}}, {2, Some}}, FormComesBack::Reactivated, -1, {2, Some}},
        {"nothing noted", {}, FormComesBack::Reactivated, -1, {0, {}}},
        {"the control left is disabled now", {{3, {}}}, FormComesBack::Reactivated, 3, {0, {}}},
        {"a label is never given it", {{1, {}}}, FormComesBack::Reactivated, -1, {0, {}}},
        {"past the template", {{9, {}}}, FormComesBack::ModalBoxClosed, -1, {0, {}}},
    };
    const DialogManager manager(Sample);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FocusReturn focus;
        for (const FocusSpot& spot : c.left)
            focus.Left(spot);
        // KeptControl is read after all spots are noted. In the disabled row it equals gone, 3, so
        // the last argument is false and the focus goes to control 0; a later spot of -1 does not
        // displace the 3 noted before it.
        const FocusSpot back = focus.Back(c.how, manager, focus.KeptControl() != c.gone);
        EXPECT_EQ(back.Control, c.expected.Control);
        EXPECT_EQ(back.Selection, c.expected.Selection);
    }
}

} // namespace
} // namespace merniks
