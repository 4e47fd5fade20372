#include "resources/AbacusArt.h"

#include "resources/PixelArt.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace merniks {

namespace {

constexpr std::uint32_t Colour(char key) {
    return ClassicPalette[static_cast<std::size_t>(PaletteIndexOf(key))].Argb;
}

// Each wire as in the 32-pixel art: beads pushed to the left, the last of them red, and the
// rest to the right.
struct Wire {
    int Left;
    int Right;
};
constexpr std::array<Wire, 4> Wires{{{3, 1}, {2, 2}, {1, 3}, {4, 0}}};

double Snap(double value) {
    return std::round(value);
}

Shape Box(double left, double top, double right, double bottom, double radius, char key) {
    return {ShapeKind::Box, left, top, right, bottom, radius, Colour(key)};
}

Shape Ellipse(double left, double top, double right, double bottom, char key) {
    return {ShapeKind::Ellipse, left, top, right, bottom, 0.0, Colour(key)};
}

void AddBead(VectorArt& art, double left, double top, double right, double bottom, bool red) {
    const double width = right - left;
    const double height = bottom - top;
    // Shading and a highlight only where they have pixels to show in.
    const bool shaded = width >= 6;
    if (red && shaded) {
        art.Shapes.push_back(Ellipse(left, top, right, bottom, 'r'));
        art.Shapes.push_back(Ellipse(left, top, right - width * 0.12, bottom - height * 0.12, 'R'));
    } else {
        art.Shapes.push_back(Ellipse(left, top, right, bottom, red ? 'R' : 'k'));
    }
    if (shaded) {
        const double x = left + width * 0.2;
        const double y = top + height * 0.16;
        art.Shapes.push_back(Ellipse(x, y, x + width * 0.32, y + height * 0.26, red ? 'W' : ':'));
    }
}

} // namespace

VectorArt DrawAbacus(int side) {
    const double s = side;
    const double outline = std::max(1.0, Snap(s / 64));
    const double band = std::max(1.0, Snap(s * 2.5 / 32));
    // Square corners where a rounded one would only blur the outermost pixels.
    const double corner = side >= 48 ? s / 32 : 0.0;

    VectorArt art{.Side = side, .Shapes = {}};
    art.Shapes.push_back(Box(0, 0, s, s, corner, 'k'));
    art.Shapes.push_back(
        Box(outline, outline, s - outline, s - outline, std::max(corner - outline, 0.0), 'r'));

    // The field is sunk into the frame: a dark edge on its top and left only.
    const double edge = outline + band;
    const double fieldLeft = edge + outline;
    const double fieldRight = s - edge;
    art.Shapes.push_back(Box(edge, edge, fieldRight, fieldRight, 0, 'k'));
    art.Shapes.push_back(Box(fieldLeft, fieldLeft, fieldRight, fieldRight, 0, '.'));

    // Whole pixels for the beads and the gaps between them, so that small sides keep them apart.
    const double unit = (fieldRight - fieldLeft) / 25; // the 32-pixel art's field is 25 wide
    const double gap = std::max(1.0, Snap(unit));
    // Narrower beads rather than losing the wider gap that sets the counted ones apart.
    const double apart = std::max(2.0, Snap(5 * unit));
    const double beadWidth = std::max(
        2.0, std::min(Snap(4 * unit), std::floor((fieldRight - fieldLeft - 4 * gap - apart) / 4)));
    const double pitch = beadWidth + gap;
    const double spacing = (fieldRight - fieldLeft) / 4;
    const double beadHeight = std::min(Snap(5 * unit), Snap(spacing) - 1);
    const double wire = std::max(1.0, Snap(s / 40));
    for (std::size_t w = 0; w < Wires.size(); ++w) {
        const double middle = fieldLeft + (static_cast<double>(w) + 0.5) * spacing;
        const double wireTop = Snap(middle - wire / 2);
        art.Shapes.push_back(Box(fieldLeft, wireTop, fieldRight, wireTop + wire, 0, ':'));

        const double top = Snap(middle - beadHeight / 2);
        const double bottom = top + beadHeight;
        for (int b = 0; b < Wires[w].Left; ++b) {
            const double left = fieldLeft + gap + pitch * b;
            AddBead(art, left, top, left + beadWidth, bottom, b == Wires[w].Left - 1);
        }
        for (int b = 0; b < Wires[w].Right; ++b) {
            const double right = fieldRight - gap - pitch * b;
            AddBead(art, right - beadWidth, top, right, bottom, false);
        }
    }
    return art;
}

} // namespace merniks
