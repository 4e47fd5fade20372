/*
 * Writes vector art as SVG text, turning each shape into one rect or ellipse element. Shape
 * coordinates pass through in the picture's own units, since the viewBox spans the same side.
 */
#include "resources/tools/SvgEncoder.h"

#include <cstdio>

namespace merniks {

namespace {

// Plain C-locale numbers: SVG has no other decimal separator.
std::string Number(double value) {
    char text[32];
    // Six significant digits without trailing zeros: 128.0 becomes 128 and 2.50 becomes 2.5.
    std::snprintf(text, sizeof text, "%.6g", value);
    return text;
}

// The hex colour carries no alpha, so a translucent fill gets a separate opacity: 0x80FF0000 gives
// #FF0000 with 0.501961.
std::string Fill(std::uint32_t argb) {
    char text[64];
    std::snprintf(text, sizeof text, "fill=\"#%06X\"", static_cast<unsigned>(argb & 0xFFFFFF));
    std::string fill = text;
    const unsigned alpha = argb >> 24;
    if (alpha != 0xFF) {
        fill += " fill-opacity=\"" + Number(alpha / 255.0) + "\"";
    }
    return fill;
}

std::string Element(const Shape& shape) {
    const double width = shape.Right - shape.Left;
    const double height = shape.Bottom - shape.Top;
    if (shape.Kind == ShapeKind::Ellipse) {
        // An ellipse is given by centre and radii: Left 10 and Right 30 become cx 20 and rx 10.
        return "<ellipse cx=\"" + Number(shape.Left + width / 2) + "\" cy=\"" +
               Number(shape.Top + height / 2) + "\" rx=\"" + Number(width / 2) + "\" ry=\"" +
               Number(height / 2) + "\" " + Fill(shape.Argb) + "/>";
    }
    std::string element = "<rect x=\"" + Number(shape.Left) + "\" y=\"" + Number(shape.Top) +
                          "\" width=\"" + Number(width) + "\" height=\"" + Number(height) + "\"";
    // With ry left out, SVG uses rx for both directions, which keeps the corners circular.
    if (shape.CornerRadius > 0) {
        element += " rx=\"" + Number(shape.CornerRadius) + "\"";
    }
    return element + " " + Fill(shape.Argb) + "/>";
}

} // namespace

std::string EncodeSvg(const VectorArt& art) {
    const std::string side = Number(art.Side);
    std::string svg = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                      "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"" +
                      side + "\" height=\"" + side + "\" viewBox=\"0 0 " + side + " " + side +
                      "\">\n";
    for (const Shape& shape : art.Shapes) {
        svg += "  " + Element(shape) + "\n";
    }
    return svg + "</svg>\n";
}

} // namespace merniks
