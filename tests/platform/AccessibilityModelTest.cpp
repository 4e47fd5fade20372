/*
 * Checks the model that gives a dialog template its accessible names, roles, groups and reading
 * order, and the sentences announced from it. The tests build a template, either a real one or a
 * small layout made for one rule, pass it to BuildAccessibilityModel and compare the result. No
 * window is opened: everything follows from the positions, kinds and texts in the template.
 * Controls are referred to by their index in the template, and the model's Controls list keeps
 * that same order, so one index serves for both. Expected indexes in the small layouts therefore
 * change when a row is inserted or moved.
 */
#include "platform/AccessibilityModel.h"
#include "resources/ControlIds.h"
#include "resources/Templates.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace merniks {
namespace {

using Role = AccessibleRole;

// Returns the first control with this id, or -1 when there is none. Callers that index with the
// result need it to be non-negative, as a cast of -1 would give a huge index.
int IndexOf(const DialogTemplate& dialog, int id) {
    for (std::size_t i = 0; i < dialog.Controls.size(); ++i)
        if (dialog.Controls[i].Id == id)
            return static_cast<int>(i);
    return -1;
}

// A negative index stands for "no control" and gives an empty text, so a missing tie can be
// compared with "" in the tables. An index past the end is not checked.
std::string TextAt(const DialogTemplate& dialog, int index) {
    return index < 0 ? "" : std::string(dialog.Controls[static_cast<std::size_t>(index)].Text);
}

// Works like TextAt, for groups: a control that belongs to no group gives an empty name.
std::string GroupName(const AccessibilityModel& model, int group) {
    return group < 0 ? "" : model.Groups[static_cast<std::size_t>(group)].Name;
}

// Looks up each listed control by id and compares its role, name, description, label and group. An
// empty string in a row means that the tie must be absent.
TEST(AccessibilityModel, EachControlOfTheFormIsNamedDescribedLabelledAndGrouped) {
    const DialogTemplate form = BuildMainWindowDialog();
    const AccessibilityModel model = BuildAccessibilityModel(form, DialogUse::Client);
    struct Row {
        int id;
        Role role;
        // For a value this is the group's name and the label's text, as in "Обычный, НДС". Without
        // the group, the two columns would have several values of the same name.
        const char* name;
        // A check box is named by its own text, so the static text beside it goes here and not
        // into the name.
        const char* description;
        const char* labelledBy; // the template text of the static text tied as its label
        const char* group;
    };
    const Row rows[] = {
        {IdAmountEdit, Role::Edit, "Введите сумму", "", "Введите сумму", ""},
        // The labels follow their fields in the template: the name comes from the row.
        {IdVatRateEdit, Role::Edit, "Ставка НДС, %", "", "Ставка НДС, %", ""},
        {IdSalesTaxRateEdit, Role::Edit, "Ставка НП, %", "", "Ставка НП, %", ""},
        {IdVatCheck, Role::CheckBox, "НДС", "С учетом", "", ""},
        {IdSalesTaxCheck, Role::CheckBox, "НП", "С учетом", "", ""},
        {IdDirectRadio, Role::RadioButton, "Обычный", "", "", "Вариант расчета:"},
        {IdReverseRadio, Role::RadioButton, "Обратный", "", "", "Вариант расчета:"},
        {IdMixedRadio, Role::RadioButton, "Смешанный", "", "", "Вариант расчета:"},
        {IdDirectSum, Role::Value, "Обычный, Сумма", "", "Сумма", "Обычный"},
        {IdDirectVat, Role::Value, "Обычный, НДС", "", "НДС", "Обычный"},
        {IdDirectSalesTax, Role::Value, "Обычный, НП", "", "НП", "Обычный"},
        {IdDirectTotal, Role::Value, "Обычный, ИТОГО", "", "ИТОГО", "Обычный"},
        {IdReverseTotal, Role::Value, "Обратный, Итого", "", "Итого", "Обратный"},
        {IdReverseVat, Role::Value, "Обратный, НДС", "", "НДС", "Обратный"},
        {IdReverseSalesTax, Role::Value, "Обратный, НП", "", "НП", "Обратный"},
        {IdReverseSum, Role::Value, "Обратный, СУММА", "", "СУММА", "Обратный"},
        {IdDirectVatLabel, Role::Label, "НДС", "", "", "Обычный"},
        {IdDirectGroup, Role::GroupBox, "Обычный", "", "", ""},
        {IdCalculateButton, Role::PushButton, "Посчитать", "", "", ""},
        {IdChangeRatesButton, Role::PushButton, "Изменить", "", "", ""},
        {IdBanner, Role::Text, "Сегодня день рождения автора!", "", "", ""},
    };
    for (const Row& row : rows) {
        // Adds the control's name to any failure in the loop, which would otherwise look the same
        // for each row.
        SCOPED_TRACE(row.name);
        const int index = IndexOf(form, row.id);
        // Guards the cast below. Failing here ends the whole test, so the remaining rows are not
        // checked.
        ASSERT_GE(index, 0);
        const AccessibleControl& c = model.Controls[static_cast<std::size_t>(index)];
        EXPECT_EQ(c.Role, row.role);
        EXPECT_EQ(c.Name, row.name);
        EXPECT_EQ(c.Description, row.description);
        EXPECT_EQ(TextAt(form, c.LabelledBy), row.labelledBy);
        EXPECT_EQ(GroupName(model, c.Group), row.group);
    }
    // The ties go both ways: a check box's describing text knows both boxes.
    const int vat = IndexOf(form, IdVatCheck);
    const int describer = model.Controls[static_cast<std::size_t>(vat)].DescribedBy;
    ASSERT_GE(describer, 0);
    EXPECT_EQ(TextAt(form, describer), "С учетом");
    EXPECT_EQ(model.Controls[static_cast<std::size_t>(describer)].Role, Role::Label);
    // The vector is compared in order: the VAT box first, then the sales tax box. The text has the
    // role of a label although it labels nothing and only describes.
    EXPECT_EQ(model.Controls[static_cast<std::size_t>(describer)].DescriptionFor,
              (std::vector<int>{vat, IndexOf(form, IdSalesTaxCheck)}));
    EXPECT_TRUE(model.Controls[static_cast<std::size_t>(describer)].LabelFor.empty());
}

TEST(AccessibilityModel, TheFormHasNoNameAndAboutIsNamedByItsCaptionAndDescribedByItsText) {
    // The same kind of template is read in two ways. As a client, the form gets neither name nor
    // description, even though its banner is a free text; as a window, the About dialog gets both.
    const AccessibilityModel form =
        BuildAccessibilityModel(BuildMainWindowDialog(), DialogUse::Client);
    EXPECT_EQ(form.Name, "");
    EXPECT_EQ(form.Description, "");
    EXPECT_TRUE(form.DescribedBy.empty()) << "the banner does not describe the form";
    const DialogTemplate aboutTemplate = BuildAboutDialog();
    const AccessibilityModel about = BuildAccessibilityModel(aboutTemplate, DialogUse::Window);
    EXPECT_EQ(about.Name, "О программе");
    EXPECT_EQ(about.Description, TextAt(aboutTemplate, IndexOf(aboutTemplate, IdAboutText)));
    // The tie is checked beside the text: the description has to come from this one control, not
    // from a copy with no source.
    EXPECT_EQ(about.DescribedBy, std::vector<int>{IndexOf(aboutTemplate, IdAboutText)});
    EXPECT_NE(about.Description.find("Автор: Иван Кузнецов"), std::string::npos);
}

TEST(AccessibilityModel, ReadingOrderGoesByLinesAndReadsAGroupBoxInside) {
    const DialogTemplate form = BuildMainWindowDialog();
    const AccessibilityModel model = BuildAccessibilityModel(form, DialogUse::Client);
    std::vector<std::string> read;
    // Turns the indexes into texts so that a failure can be read. The empty entries are the edit
    // fields, which have no text in the template.
    for (int index : model.ReadingOrder)
        read.push_back(TextAt(form, index));
    // A group box is followed by its members before anything outside it, and within it each label
    // comes just before its value. Read purely by lines across the form, the two columns could be
    // mixed.
    const std::vector<std::string> expected{"Вариант расчета:",
                                            "Обычный",
                                            "Обратный",
                                            "Смешанный",
                                            "Введите сумму",
                                            "",
                                            "С учетом",
                                            "НДС",
                                            "НП",
                                            "Обычный",
                                            "Сумма",
                                            "0.00",
                                            "НДС",
                                            "0.00",
                                            "НП",
                                            "0.00",
                                            "ИТОГО",
                                            "0.00",
                                            "Обратный",
                                            "Итого",
                                            "0.00",
                                            "НДС",
                                            "0.00",
                                            "НП",
                                            "0.00",
                                            "СУММА",
                                            "0.00",
                                            "Ставка НДС, %",
                                            "",
                                            "Ставка НП, %",
                                            "",
                                            "Изменить",
                                            "Сегодня день рождения автора!",
                                            "Посчитать"};
    EXPECT_EQ(read, expected);
    // Order is the inverse of ReadingOrder: if place 4 holds control 9, then control 9 has Order
    // 4. A change to one has to be carried into the other.
    for (std::size_t place = 0; place < model.ReadingOrder.size(); ++place)
        EXPECT_EQ(model.Controls[static_cast<std::size_t>(model.ReadingOrder[place])].Order,
                  static_cast<int>(place));
    // The radio buttons form a group with no box around them, so Box is empty and the name comes
    // from the static text that labels the group.
    const AccessibleGroup& variants = model.Groups[static_cast<std::size_t>(
        model.Controls[static_cast<std::size_t>(IndexOf(form, IdDirectRadio))].Group)];
    EXPECT_TRUE(variants.Radio);
    EXPECT_EQ(variants.Box, NoAccessible);
    EXPECT_EQ(TextAt(form, variants.LabelledBy), "Вариант расчета:");
    EXPECT_EQ(variants.Members,
              (std::vector<int>{IndexOf(form, IdDirectRadio), IndexOf(form, IdReverseRadio),
                                IndexOf(form, IdMixedRadio)}));
}

// A small template where the label that comes first in template order belongs to the other
// field, and a mnemonic marks a button's text.
TEST(AccessibilityModel, ALabelIsTheNearestTextOnTheLeftOfItsRowWhateverTheTemplateOrder) {
    // "Первое" ends at 45 and "Второе" at 135. Both lie to the left of field 12, which starts at
    // 140, so the nearer one wins. For field 11, at 50, "Второе" starts too far right to count.
    const DialogTemplate dialog{
        .Id = 7,
        .X = 0,
        .Y = 0,
        .Cx = 200,
        .Cy = 60,
        .FontName = "",
        .FontPoints = 8,
        .Caption = "&Окно",
        .Style = NoDialogStyle,
        .Controls =
            {
                {NoControlId, ControlKind::StaticText, "Первое", 5, 10, 40, 8, NoStyle},
                {11, ControlKind::Edit, "", 50, 8, 20, 12, TabStop},
                {12, ControlKind::Edit, "", 140, 8, 20, 12, TabStop},
                {NoControlId, ControlKind::StaticText, "Второе", 80, 10, 55, 8, NoStyle},
                {NoControlId, ControlKind::StaticText, "Ниже", 100, 30, 30, 8, NoStyle},
                {13, ControlKind::Edit, "", 140, 40, 20, 12, TabStop},
                {14, ControlKind::PushButton, "&Да && нет", 5, 40, 40, 14, TabStop},
            },
    };
    const AccessibilityModel model = BuildAccessibilityModel(dialog, DialogUse::Window);
    EXPECT_EQ(model.Controls[1].Name, "Первое");
    EXPECT_EQ(model.Controls[2].Name, "Второе");
    // Field 13 covers heights 40 to 52 and "Ниже" only 30 to 38. The button on the field's own row
    // is no static text, so the field stays without a name.
    EXPECT_EQ(model.Controls[5].Name, "") << "a text on another row labels nothing";
    EXPECT_EQ(model.Controls[5].LabelledBy, NoAccessible);
    // A single ampersand marks the mnemonic and is dropped, while a doubled one stands for a real
    // ampersand. The window's caption is treated the same way below.
    EXPECT_EQ(model.Controls[6].Name, "Да & нет");
    EXPECT_EQ(model.Name, "Окно");
    EXPECT_EQ(model.Description, "Ниже") << "the one text that labels nothing";
}

// Fills the template by position, in the order of the named fields above: id, x, y, width, height,
// font, size, caption, style, controls. Reordering the struct's fields would break this line. A
// test supplies only the controls.
DialogTemplate Layout(std::vector<ControlTemplate> controls) {
    return {7, 0, 0, 200, 100, "", 8, "Окно", NoDialogStyle, std::move(controls)};
}

constexpr ControlKind Static = ControlKind::StaticText;
constexpr ControlKind Edit = ControlKind::Edit;
constexpr ControlKind Button = ControlKind::PushButton;
constexpr ControlKind Box = ControlKind::GroupBox;

// A text labels a field only when it ends at or before the field's left edge, and only on the
// field's row: rows that touch are two rows.
TEST(AccessibilityModel, ALabelEndsBeforeItsFieldOnARowThatOverlapsIt) {
    const struct {
        const char* name;
        // The label's right edge and its top. It starts at 10 and is 10 high, while the field
        // covers 50 to 90 across and 10 to 20 down. A top of 1 gives 1 to 11, which shares one
        // unit with the field; a top of 0 gives 0 to 10, which only touches it.
        int labelEnd, labelY;
        bool labels;
    } rows[]{
        {"ends at the field's edge", 50, 10, true},
        {"overlaps the field by a unit", 51, 10, false},
        {"its bottom one unit into the field's row", 50, 1, true},
        {"its bottom touches the field's top", 50, 0, false},
        {"its top touches the field's bottom", 50, 20, false},
        {"its top one unit above the field's bottom", 50, 19, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const DialogTemplate dialog = Layout({
            {NoControlId, Static, "Сумма", 10, row.labelY, row.labelEnd - 10, 10, NoStyle},
            {11, Edit, "", 50, 10, 40, 10, TabStop},
        });
        const AccessibilityModel model = BuildAccessibilityModel(dialog, DialogUse::Window);
        // The label is the first control of the layout, hence index 0.
        EXPECT_EQ(model.Controls[1].LabelledBy, row.labels ? 0 : NoAccessible);
        EXPECT_EQ(model.Controls[1].Name, row.labels ? "Сумма" : "");
        // The text's own role depends on the tie: a label when it names a field, plain text when
        // it stands free.
        EXPECT_EQ(model.Controls[0].Role, row.labels ? Role::Label : Role::Text);
    }
}

// Controls whose heights overlap read as one line, left to right, and a line grows with each
// control that joins it; a control that only touches the line's bottom starts the next.
TEST(AccessibilityModel, ALineIsAChainOfOverlappingHeights) {
    const DialogTemplate dialog = Layout({
        {21, Button, "справа", 100, 10, 20, 10, NoStyle},  // 10..20
        {22, Button, "середина", 50, 15, 20, 10, NoStyle}, // 15..25, overlaps the first
        {23, Button, "слева", 0, 22, 20, 5, NoStyle},      // 22..27, overlaps only the second
        {24, Button, "ниже", 10, 27, 20, 5, NoStyle},      // touches the line's bottom
    });
    const AccessibilityModel model = BuildAccessibilityModel(dialog, DialogUse::Window);
    // The line grows from 10..20 to 10..25 and then 10..27, and is read by x: 0, 50, 100. If only
    // the first button's height counted, the third would start a line of its own and the order
    // would be 1, 0, 2, 3. The fourth starts at 27, so it comes last, though its x would put it
    // second.
    EXPECT_EQ(model.ReadingOrder, (std::vector<int>{2, 1, 0, 3}));
}

// A window's description is its free-standing texts in reading order, one a line; a text that
// labels a control is not part of it, and a client has none.
TEST(AccessibilityModel, AWindowIsDescribedByItsFreeTextsInReadingOrder) {
    // "Низ" comes first in the template but lies lowest, so template order and reading order
    // differ. "Поле" labels the field and has to be missing from the description.
    const DialogTemplate dialog = Layout({
        {NoControlId, Static, "Низ", 10, 60, 80, 10, NoStyle},
        {NoControlId, Static, "Поле", 10, 30, 30, 10, NoStyle},
        {11, Edit, "", 50, 30, 40, 10, TabStop},
        {NoControlId, Static, "Верх", 10, 5, 80, 10, NoStyle},
    });
    const AccessibilityModel window = BuildAccessibilityModel(dialog, DialogUse::Window);
    EXPECT_EQ(window.Description, "Верх\nНиз");
    // The ties follow the same order as the lines of the description: control 3 at the top, then
    // control 0.
    EXPECT_EQ(window.DescribedBy, (std::vector<int>{3, 0}));
    const AccessibilityModel client = BuildAccessibilityModel(dialog, DialogUse::Client);
    EXPECT_EQ(client.Description, "");
    EXPECT_TRUE(client.DescribedBy.empty());
}

// A box inside another is not a member of it; a control in both belongs to the one the template
// names first, and every control is read once.
TEST(AccessibilityModel, ANestedGroupBoxIsReadOnItsOwnWithItsMembers) {
    // The inner box covers 10 to 90 across and 20 to 60 down, and the outer one surrounds it.
    // Controls 2 and 3 lie within both boxes, while the button at 100, 70 lies only in the outer
    // one.
    const DialogTemplate dialog = Layout({
        {NoControlId, Box, "Внутри", 10, 20, 80, 40, NoStyle},
        {NoControlId, Box, "Снаружи", 0, 0, 150, 90, NoStyle},
        {NoControlId, Static, "Итого", 15, 30, 30, 10, NoStyle},
        {31, Static, "1.00", 50, 30, 30, 10, NoStyle},
        {32, Button, "Ещё", 100, 70, 30, 12, NoStyle},
    });
    const AccessibilityModel model = BuildAccessibilityModel(dialog, DialogUse::Window);
    // GroupOfBox takes the index of a box among the controls and gives the index of its group. The
    // two numberings are separate, so neither can stand in for the other.
    const int inner = model.GroupOfBox(0);
    const int outer = model.GroupOfBox(1);
    // Both are used as indexes into Groups below.
    ASSERT_NE(inner, NoAccessible);
    ASSERT_NE(outer, NoAccessible);
    EXPECT_EQ(model.Controls[0].Group, NoAccessible) << "the inner box is in no group";
    EXPECT_EQ(model.Controls[3].Group, inner);
    EXPECT_EQ(model.Controls[3].Role, Role::Value);
    EXPECT_EQ(model.Controls[3].Name, "Внутри, Итого");
    EXPECT_EQ(model.Controls[4].Group, outer);
    // A group's members include the labels as well as the values, but not the box itself.
    EXPECT_EQ(model.Groups[static_cast<std::size_t>(inner)].Members, (std::vector<int>{2, 3}));
    EXPECT_EQ(model.Groups[static_cast<std::size_t>(outer)].Members, (std::vector<int>{4}));
    std::vector<int> read = model.ReadingOrder;
    // Sorted on a copy to show that no control is missing or read twice; the order itself is
    // checked through the places below.
    std::sort(read.begin(), read.end());
    EXPECT_EQ(read, (std::vector<int>{0, 1, 2, 3, 4}));
    const auto place = [&](int index) {
        return model.Controls[static_cast<std::size_t>(index)].Order;
    };
    EXPECT_EQ(place(2), place(0) + 1) << "a box's members are read right after it";
    // The inner box must not come between the outer box and its button.
    EXPECT_EQ(place(4), place(1) + 1);
}

TEST(AccessibilityModel, AnnouncementsSayWhatTheControlsShowNow) {
    const DialogTemplate form = BuildMainWindowDialog();
    const AccessibilityModel model = BuildAccessibilityModel(form, DialogUse::Client);
    // Stands for the texts on screen at the moment of speaking. Controls not listed fall back to
    // the template, which is why the reverse column is announced as 0.00. Each return gives a
    // std::string, since the lambda's type is deduced and all branches have to agree.
    const ShownText shown = [&](int index) {
        switch (form.Controls[static_cast<std::size_t>(index)].Id) {
        case IdDirectSum:
            return std::string("100.00");
        case IdDirectVat:
            return std::string("20.00");
        case IdDirectSalesTax:
            return std::string("6.00");
        case IdDirectTotal:
            return std::string("126.00");
        case IdVatRateEdit:
            return std::string("18");
        case IdSalesTaxRateEdit:
            return std::string("7");
        default:
            return TextAt(form, index);
        }
    };
    // Only the two boxes are passed; their members are found through the model. Each box becomes
    // one sentence: its name, a colon, then the pairs of label and value parted by commas.
    const std::vector<int> both{IndexOf(form, IdDirectGroup), IndexOf(form, IdReverseGroup)};
    EXPECT_EQ(DescribeShown(model, both, shown),
              "Обычный: Сумма 100.00, НДС 20.00, НП 6.00, ИТОГО 126.00. "
              "Обратный: Итого 0.00, НДС 0.00, НП 0.00, СУММА 0.00.");
    const std::vector<int> rates{IndexOf(form, IdVatRateEdit), IndexOf(form, IdSalesTaxRateEdit)};
    struct Row {
        FieldsChange change;
        const char* said;
    };
    // The change picks only the opening words. The rest is the same list of field names with the
    // shown values, 18 and 7, not the empty texts of the template.
    const Row rows[] = {
        {FieldsChange::Opened, "Можно изменить: Ставка НДС, % 18, Ставка НП, % 7."},
        {FieldsChange::Applied, "Приняты новые значения: Ставка НДС, % 18, Ставка НП, % 7."},
        {FieldsChange::Restored, "Возвращены прежние значения: Ставка НДС, % 18, Ставка НП, % 7."},
    };
    for (const Row& row : rows)
        EXPECT_EQ(DescribeFieldsChange(model, row.change, rates, shown), row.said);
    // Indexes below and above the valid range are skipped, so -1 from a failed lookup adds
    // nothing, and with no control left the sentence is empty.
    const std::vector<int> nothing{-1, 999};
    EXPECT_EQ(DescribeShown(model, nothing, shown), "");
}

} // namespace
} // namespace merniks
