#include "platform/DialogUnits.h"

#include "resources/Templates.h"

#include <gtest/gtest.h>

namespace merniks {
namespace {

struct UnitsRow {
    const char* Name;
    BaseUnits Units;
    int X, Y, Cx, Cy;
    PixelRect Expected;
};

class ToPixelsTest : public testing::TestWithParam<UnitsRow> {};

TEST_P(ToPixelsTest, RoundsAsMulDiv) {
    const UnitsRow& row = GetParam();
    // In the Reference row, x is 236 * 6 / 4 = 354, y is 165 * 13 / 8 = 268.125, giving 268, and
    // the height is 12 * 13 / 8 = 19.5, giving 20.
    EXPECT_EQ(ToPixels(row.Units, row.X, row.Y, row.Cx, row.Cy), row.Expected);
}

// 6 x 13 is Liberation Sans at 9 pt on 96 DPI; halves round up (5 * 6 / 4 = 7.5 -> 8).
INSTANTIATE_TEST_SUITE_P(
    Rows, ToPixelsTest,
    testing::Values(UnitsRow{"Reference", {6, 13}, 236, 165, 40, 12, {354, 268, 60, 20}},
                    UnitsRow{"HalvesRoundUp", {6, 13}, 5, 4, 1, 12, {8, 7, 2, 20}},
                    UnitsRow{"Large", {11, 24}, 282, 221, 282, 221, {776, 663, 776, 663}},
                    UnitsRow{"Zero", {6, 13}, 0, 0, 0, 0, {0, 0, 0, 0}}),
    [](const testing::TestParamInfo<UnitsRow>& info) { return std::string(info.param.Name); });

// 52 letters of 6 pixels make 6; of 5.5 pixels 6 too (the half rounds up); a pixel less makes 5,
// and so does a part of a pixel less.
TEST(BaseUnitsOf, HalfTheLettersAverageRoundedUpFromAHalf) {
    const struct {
        double width;
        int x;
    } rows[]{{312, 6}, {286, 6}, {285.9, 5}, {285, 5}, {260, 5}, {0, 0}, {-5, 0}};
    for (const auto& row : rows) {
        EXPECT_EQ(BaseUnitsOf(row.width, 13).X, row.x) << "letters " << row.width << " px wide";
        EXPECT_EQ(BaseUnitsOf(row.width, 13).Y, 13);
    }
}

TEST(ClientSizeFor, TheFormKeepsTheTemplatesMarginsAtAnyUnits) {
    const DialogTemplate form = BuildMainWindowDialog();
    // 282 x 221 units: «Изменить» ends at 276, 6 units from the right edge.
    EXPECT_EQ(ClientSizeFor(form, {6, 13}), (PixelSize{423, 359}));
    // 282 * 7 / 4 = 493.5 rounds up to 494, while 221 * 13 / 8 = 359.125 rounds down to 359.
    EXPECT_EQ(ClientSizeFor(form, {7, 13}), (PixelSize{494, 359}));
    EXPECT_EQ(ClientSizeFor(form, {12, 26}), (PixelSize{846, 718}));
}

TEST(ClientSizeFor, AControlPastTheTemplatesEdgeWidensIt) {
    DialogTemplate dialog;
    dialog.Cx = 100;
    dialog.Cy = 50;
    // The button ends at 90 + 30 = 120 and 40 + 20 = 60, past the 100 x 50 template. Base units of
    // 4 x 8 make one unit one pixel.
    dialog.Controls = {{1, ControlKind::PushButton, "", 90, 40, 30, 20, NoStyle}};
    EXPECT_EQ(ClientSizeFor(dialog, {4, 8}), (PixelSize{120, 60}));
}

TEST(GrowthToHold, GrowsByTheShortfallOnlyAndNeverShrinks) {
    // Each side is judged alone: 438 already holds 423, while 350 is 9 short of 359.
    EXPECT_EQ(GrowthToHold({438, 350}, {423, 359}), (PixelSize{0, 9}));
    EXPECT_EQ(GrowthToHold({400, 400}, {423, 359}), (PixelSize{23, 0}));
    EXPECT_EQ(GrowthToHold({500, 500}, {423, 359}), (PixelSize{0, 0}));
}

TEST(GrowthToShowControls, AClientShortOfTheControlsGrowsOnBothSidesToTheTemplatesMargins) {
    const DialogTemplate form = BuildMainWindowDialog();
    // «Изменить» ends at 276 units, «Посчитать» at 206: margins of 6 and 15 units.
    struct Row {
        const char* Name;
        BaseUnits Units;
        PixelSize Client;
        PixelSize Expected;
    };
    const Row rows[] = {
        // At 6 x 13 the controls reach 414 x 335 pixels; the margins are 9 x 24.
        {"BothSidesHold", {6, 13}, {438, 343}, {0, 0}},
        {"ExactlyTheControlsStays", {6, 13}, {414, 335}, {0, 0}},
        {"OnePixelTooNarrow", {6, 13}, {413, 335}, {414 + 9 - 413, 335 + 24 - 335}},
        {"OnePixelTooShort", {6, 13}, {414, 334}, {414 + 9 - 414, 335 + 24 - 334}},
        // At 7 x 13 (a wider fallback font) they reach 483 x 335; the margins are 11 x 24: the
        // bottom keeps its margin as the right one does.
        {"WiderFontGrowsTheBottomMarginToo", {7, 13}, {438, 343}, {483 + 11 - 438, 359 - 343}},
        {"TallEnoughForTheMarginsToo", {7, 13}, {438, 400}, {483 + 11 - 438, 0}},
        // At 7 x 15 they reach 483 x 386; the margins are 11 x 28 pixels.
        {"TooNarrowAndTooShort", {7, 15}, {438, 343}, {483 + 11 - 438, 386 + 28 - 343}},
    };
    for (const Row& row : rows)
        EXPECT_EQ(GrowthToShowControls(form, row.Units, row.Client), row.Expected) << row.Name;
}

} // namespace
} // namespace merniks
