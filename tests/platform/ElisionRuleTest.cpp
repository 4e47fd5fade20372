/*
 * Checks which controls may have their text cut short and when a text counts as cut. The first
 * test takes controls from the built dialogs and from literals, the second compares plain widths.
 */
#include "platform/ElisionRule.h"
#include "resources/ControlIds.h"
#include "resources/Templates.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace merniks {
namespace {

// Hands out a reference into the dialog's own list, so the dialog must outlive it. An id that is
// not there throws and fails the test.
const ControlTemplate& ControlOf(const DialogTemplate& dialog, int id) {
    for (const ControlTemplate& control : dialog.Controls)
        if (control.Id == id)
            return control;
    throw std::out_of_range("no control " + std::to_string(id));
}

TEST(ElisionRule, OnlyAStaticTextOfOneLineIsEverCut) {
    const DialogTemplate form = BuildMainWindowDialog();
    const DialogTemplate about = BuildAboutDialog();
    EXPECT_TRUE(MayElide(ControlOf(form, IdDirectTotal)));
    EXPECT_FALSE(MayElide(ControlOf(about, IdAboutText))) << "its lines wrap";
    EXPECT_FALSE(MayElide(ControlOf(about, IdAboutOk)));
    EXPECT_FALSE(MayElide({7, ControlKind::Edit, "", 0, 0, 10, 10, NoStyle}));
    EXPECT_TRUE(MayElide({NoControlId, ControlKind::StaticText, "Итого", 0, 0, 10, 10, NoStyle}));
}

TEST(ElisionRule, ATextIsCutOnlyOncePastItsBox) {
    const struct {
        double text, box;
        bool cut;
    } rows[]{{40, 41, false}, {41, 41, false}, {41.25, 41, true}, {42, 41, true}, {0, 0, false}};
    // 41 in 41 stays whole but 41.25 in 41 is cut: the comparison is strict and keeps fractions.
    for (const auto& row : rows)
        EXPECT_EQ(IsElided(row.text, row.box), row.cut) << row.text << " in " << row.box;
}

} // namespace
} // namespace merniks
