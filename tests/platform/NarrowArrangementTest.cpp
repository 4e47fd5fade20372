#include "platform/NarrowArrangement.h"

#include "platform/AccessibilityModel.h"
#include "platform/TemplateLines.h"
#include "resources/Templates.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

namespace merniks {
namespace {

// The template with its controls moved where the arrangement puts them.
DialogTemplate Rearranged(DialogTemplate dialog, const NarrowLayout& layout) {
    for (std::size_t i = 0; i < dialog.Controls.size(); ++i) {
        const DialogRect& r = layout.Controls[i];
        ControlTemplate& c = dialog.Controls[i];
        c.X = r.X;
        c.Y = r.Y;
        c.Cx = r.Cx;
        c.Cy = r.Cy;
    }
    dialog.Cx = layout.Cx;
    dialog.Cy = layout.Cy;
    return dialog;
}

// The lines a reader finds, each as its controls' texts (an edit field as its id); a group
// box's lines follow the box's own.
std::vector<std::vector<std::string>> LinesOf(const DialogTemplate& dialog) {
    const auto& controls = dialog.Controls;
    const auto boxOf = [&](std::size_t i) {
        for (std::size_t g = 0; g < controls.size(); ++g)
            if (g != i && controls[g].Kind == ControlKind::GroupBox &&
                Inside(controls[i], controls[g]))
                return static_cast<int>(g);
        return -1;
    };
    const auto text = [&](int i) {
        const ControlTemplate& c = controls[static_cast<std::size_t>(i)];
        return c.Kind == ControlKind::Edit ? "#" + std::to_string(c.Id) : std::string(c.Text);
    };
    std::vector<std::vector<std::string>> lines;
    const auto read = [&](int box, const auto& self) -> void {
        std::vector<int> members;
        for (std::size_t i = 0; i < controls.size(); ++i)
            if (boxOf(i) == box)
                members.push_back(static_cast<int>(i));
        for (const std::vector<int>& line : ReadingLines(members, controls)) {
            std::vector<std::string> texts;
            for (int i : line)
                texts.push_back(text(i));
            lines.push_back(std::move(texts));
            for (int i : line)
                if (controls[static_cast<std::size_t>(i)].Kind == ControlKind::GroupBox)
                    self(i, self);
        }
    };
    read(-1, read);
    return lines;
}

bool Overlap(const DialogRect& a, const DialogRect& b) {
    return a.X < b.X + b.Cx && b.X < a.X + a.Cx && a.Y < b.Y + b.Cy && b.Y < a.Y + a.Cy;
}

bool Tapped(ControlKind kind) {
    return kind == ControlKind::PushButton || kind == ControlKind::Edit ||
           kind == ControlKind::AutoCheckBox || kind == ControlKind::AutoRadioButton;
}

TEST(NarrowArrangement, NeededOnlyWhereTheTemplateIsWiderThanTheRoom) {
    const DialogTemplate form = BuildMainWindowDialog();
    EXPECT_FALSE(NeedsNarrowArrangement(form, 282));
    EXPECT_TRUE(NeedsNarrowArrangement(form, 281));
}

// 151 units: a 320 px phone at 16 px text, whose base unit is 8 px wide.
TEST(NarrowArrangement, ThePhoneFormReadsInLinesOneAboveTheOther) {
    const DialogTemplate form = BuildMainWindowDialog();
    const NarrowLayout layout = ArrangeNarrow(form, {151, 22});
    using Line = std::vector<std::string>;
    const std::vector<Line> expected{
        {"Вариант расчета:"},
        {"Обычный"},
        {"Обратный"},
        {"Смешанный"},
        {"Введите сумму", "#106"},
        {"С учетом"},
        {"НДС"},
        {"НП"},
        {"Обычный"}, // the group box, then its rows
        {"Сумма", "0.00"},
        {"НДС", "0.00"},
        {"НП", "0.00"},
        {"ИТОГО", "0.00"},
        {"Обратный"},
        {"Итого", "0.00"},
        {"НДС", "0.00"},
        {"НП", "0.00"},
        {"СУММА", "0.00"},
        {"Ставка НДС, %", "#129"},
        {"Ставка НП, %", "#130", "Изменить"},
        {"Сегодня день рождения автора!"},
        {"Посчитать"},
    };
    EXPECT_EQ(LinesOf(Rearranged(form, layout)), expected);
    EXPECT_EQ(layout.Cx, 151);
}

// Whatever the width: nothing past it, no two controls on top of each other but a group box
// and what it holds, a finger's height for each control one taps, and the reader's order and
// the group boxes' members as the template's.
TEST(NarrowArrangement, EveryWidthKeepsTheFormWholeAndItsReadingOrder) {
    const DialogTemplate form = BuildMainWindowDialog();
    const AccessibilityModel before = BuildAccessibilityModel(form, DialogUse::Client);
    struct Row {
        const char* Name;
        NarrowRoom Room;
    };
    const Row rows[] = {
        {"Phone320At16px", {151, 22}}, {"Phone430At16px", {206, 22}},
        {"MinimumFont24", {100, 15}},  {"FourHundredPercentOfATinyWindow", {70, 30}},
        {"NoTargetHeight", {140, 0}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Name);
        const NarrowLayout layout = ArrangeNarrow(form, row.Room);
        const DialogTemplate after = Rearranged(form, layout);
        ASSERT_EQ(layout.Controls.size(), form.Controls.size());
        for (std::size_t i = 0; i < form.Controls.size(); ++i) {
            const ControlTemplate& c = after.Controls[i];
            SCOPED_TRACE(std::string(c.Text) + " #" + std::to_string(c.Id));
            EXPECT_GE(c.X, 0);
            EXPECT_LE(c.X + c.Cx, layout.Cx);
            EXPECT_LE(c.Y + c.Cy, layout.Cy);
            EXPECT_GT(c.Cx, 0);
            if (Tapped(c.Kind)) {
                EXPECT_GE(c.Cy, row.Room.LineHeight);
            }
            for (std::size_t j = i + 1; j < form.Controls.size(); ++j) {
                const ControlTemplate& d = after.Controls[j];
                const bool boxed = (c.Kind == ControlKind::GroupBox && Inside(d, c)) ||
                                   (d.Kind == ControlKind::GroupBox && Inside(c, d));
                if (!boxed) {
                    EXPECT_FALSE(Overlap(layout.Controls[i], layout.Controls[j]))
                        << "overlaps " << d.Text;
                }
            }
        }
        const AccessibilityModel model = BuildAccessibilityModel(after, DialogUse::Client);
        EXPECT_EQ(model.ReadingOrder, before.ReadingOrder);
        // The group boxes hold what they held (radio buttons are a group by their row's text,
        // which the page keeps from the template).
        for (const AccessibleGroup& group : before.Groups) {
            if (group.Box < 0)
                continue;
            const int now = model.GroupOfBox(group.Box);
            ASSERT_GE(now, 0);
            EXPECT_EQ(model.Groups[static_cast<std::size_t>(now)].Members, group.Members);
        }
    }
}

// The measured texts: a label wider than its template box widens it, a text wider than the
// whole width wraps onto as many lines as it needs, and the lone centred button stays centred.
TEST(NarrowArrangement, MeasuredTextsWidenOrWrapTheirBoxes) {
    const DialogTemplate form = BuildMainWindowDialog();
    std::vector<DialogRect> texts(form.Controls.size());
    const auto index = [&](int id) {
        for (std::size_t i = 0; i < form.Controls.size(); ++i)
            if (form.Controls[i].Id == id)
                return i;
        return std::size_t{0};
    };
    const std::size_t banner = index(101), calculate = index(1), variant = 1;
    texts[banner] = {0, 0, 300, 9};   // two and a half lines of 139 units
    texts[variant] = {0, 0, 80, 8};   // «Вариант расчета:» wider than its 60 units
    texts[calculate] = {0, 0, 0, 20}; // taller than the line height
    const NarrowLayout layout = ArrangeNarrow(form, {151, 16, texts});
    EXPECT_EQ(layout.Controls[banner].Cx, 139);
    EXPECT_EQ(layout.Controls[banner].Cy, 27);
    EXPECT_EQ(layout.Controls[variant].Cx, 80);
    const DialogRect button = layout.Controls[calculate];
    EXPECT_EQ(button.Cy, 20);
    EXPECT_EQ(button.X, 6 + (139 - 50) / 2);
}

} // namespace
} // namespace merniks

namespace merniks {
namespace {

// Too narrow for the group boxes' rows at the template's widths: each row's text shrinks to the
// widest text of its box, and the values still line up, each beside its row's text.
TEST(NarrowArrangement, RowsOfABoxShrinkToTheirTextsAndLineUp) {
    const DialogTemplate form = BuildMainWindowDialog();
    std::vector<DialogRect> texts(form.Controls.size());
    for (std::size_t i = 0; i < form.Controls.size(); ++i)
        if (form.Controls[i].Kind == ControlKind::StaticText)
            texts[i] = {0, 0, 6 * static_cast<int>(form.Controls[i].Text.size()) / 2, 8};
    const NarrowLayout layout = ArrangeNarrow(form, {120, 22, texts});
    const DialogTemplate after = Rearranged(form, layout);
    const std::vector<std::vector<std::string>> lines = LinesOf(after);
    const std::vector<std::string> total{"ИТОГО", "0.00"};
    EXPECT_NE(std::find(lines.begin(), lines.end(), total), lines.end());
    std::vector<int> valueX;
    for (const ControlTemplate& c : after.Controls)
        if (c.Id >= 117 && c.Id <= 120)
            valueX.push_back(c.X);
    ASSERT_EQ(valueX.size(), 4u);
    EXPECT_EQ(std::count(valueX.begin(), valueX.end(), valueX.front()), 4);
}

} // namespace
} // namespace merniks
