#include "platform/DialogUnits.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace merniks {

namespace {

// value * numerator / denominator, rounded half away from zero, as the classic MulDiv.
int MulDiv(int value, int numerator, int denominator) {
    // The product is 64-bit so it cannot overflow. Division truncates towards zero, so half is
    // added or subtracted by sign: 5 * 7 / 4 gives 37 / 4 = 9, and -5 gives -9.
    const std::int64_t product = std::int64_t{value} * numerator;
    const std::int64_t half = denominator / 2;
    return static_cast<int>(product >= 0 ? (product + half) / denominator
                                         : (product - half) / denominator);
}

} // namespace

BaseUnits BaseUnitsOf(double lettersWidth, int lineHeight) {
    const auto pixels = static_cast<int>(std::floor(std::max(lettersWidth, 0.0)));
    return {(pixels / 26 + 1) / 2, lineHeight};
}

PixelRect ToPixels(BaseUnits units, int x, int y, int cx, int cy) {
    return {MulDiv(x, units.X, 4), MulDiv(y, units.Y, 8), MulDiv(cx, units.X, 4),
            MulDiv(cy, units.Y, 8)};
}

PixelSize ClientSizeFor(const DialogTemplate& dialog, BaseUnits units) {
    int right = dialog.Cx;
    int bottom = dialog.Cy;
    for (const ControlTemplate& c : dialog.Controls) {
        right = std::max(right, c.X + c.Cx);
        bottom = std::max(bottom, c.Y + c.Cy);
    }
    const PixelRect area = ToPixels(units, 0, 0, right, bottom);
    return {area.Width, area.Height};
}

PixelSize GrowthToHold(PixelSize client, PixelSize needed) {
    return {std::max(0, needed.Width - client.Width), std::max(0, needed.Height - client.Height)};
}

PixelSize GrowthToShowControls(const DialogTemplate& dialog, BaseUnits units, PixelSize client) {
    int right = 0;
    int bottom = 0;
    int rightPixels = 0;
    int bottomPixels = 0;
    for (const ControlTemplate& c : dialog.Controls) {
        right = std::max(right, c.X + c.Cx);
        bottom = std::max(bottom, c.Y + c.Cy);
        const PixelRect area = ToPixels(units, c.X, c.Y, c.Cx, c.Cy);
        rightPixels = std::max(rightPixels, area.X + area.Width);
        bottomPixels = std::max(bottomPixels, area.Y + area.Height);
    }
    const PixelRect margin =
        ToPixels(units, 0, 0, std::max(0, dialog.Cx - right), std::max(0, dialog.Cy - bottom));
    // A client that shows every control keeps its size. One that does not grows on both sides
    // to the controls and the template's margins beyond them, so the margins stay alike.
    if (rightPixels <= client.Width && bottomPixels <= client.Height)
        return {};
    return {std::max(0, rightPixels + margin.Width - client.Width),
            std::max(0, bottomPixels + margin.Height - client.Height)};
}

} // namespace merniks
