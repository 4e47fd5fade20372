#pragma once

// Dialog units and the pixels they stand for: 4 horizontal units to the dialog font's average
// character width, 8 vertical units to its height, each rounded as the classic MulDiv rounds.
// A backend measures the base units of the font that really draws; the rest is decided here.

#include "platform/ResourceTypes.h"

#include <string_view>

namespace merniks {

struct BaseUnits {
    int X = 0;
    int Y = 0;
};

struct PixelRect {
    int X = 0, Y = 0, Width = 0, Height = 0;
    friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

struct PixelSize {
    int Width = 0, Height = 0;
    friend bool operator==(const PixelSize&, const PixelSize&) = default;
};

// What a backend measures in the dialog font: the width of this run of letters, unwrapped, and
// the height of a line.
inline constexpr std::string_view BaseUnitLetters =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";

// The base units of a font from those two measures: half the letters' average width, the whole
// pixels of the run divided by 26 and rounded up from a half, as the classic dialog manager
// rounds it; the line height as it is.
BaseUnits BaseUnitsOf(double lettersWidth, int lineHeight);

PixelRect ToPixels(BaseUnits units, int x, int y, int cx, int cy);

// The client area that shows every control of the dialog with the template's own margins: the
// template's size, or more where a control reaches past it.
PixelSize ClientSizeFor(const DialogTemplate& dialog, BaseUnits units);

// How much a frame must grow so that its client area holds `needed`; never shrinks.
PixelSize GrowthToHold(PixelSize client, PixelSize needed);

// How much a client area of `client` pixels must grow so that the dialog's controls, at their
// pixel rectangles, all show: nothing where they all show, whatever is left of the margins;
// else each side grows to reach them and the template's margin beyond them.
PixelSize GrowthToShowControls(const DialogTemplate& dialog, BaseUnits units, PixelSize client);

} // namespace merniks
