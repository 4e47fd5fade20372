#include "resources/VectorArt.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>

namespace merniks {

namespace {

// Premultiplied red, green, blue, alpha, from 0 to 1.
using Colour = std::array<double, 4>;

Colour Premultiplied(std::uint32_t argb) {
    const double alpha = static_cast<double>(argb >> 24) / 255.0;
    return {static_cast<double>((argb >> 16) & 0xFF) / 255.0 * alpha,
            static_cast<double>((argb >> 8) & 0xFF) / 255.0 * alpha,
            static_cast<double>(argb & 0xFF) / 255.0 * alpha, alpha};
}

std::uint32_t ToArgb(const Colour& c) {
    const double alpha = c[3];
    if (alpha <= 0.0) {
        return 0;
    }
    const auto channel = [](double value) {
        return static_cast<std::uint32_t>(std::clamp(value, 0.0, 1.0) * 255.0 + 0.5);
    };
    return channel(alpha) << 24 | channel(c[0] / alpha) << 16 | channel(c[1] / alpha) << 8 |
           channel(c[2] / alpha);
}

// Signed distance in pixels from (x, y) to the edge of an ellipse or of a box's rounded corner,
// negative inside.
double DistanceToEdge(const Shape& shape, double radius, double x, double y) {
    const double halfWidth = (shape.Right - shape.Left) / 2;
    const double halfHeight = (shape.Bottom - shape.Top) / 2;
    const double dx = x - (shape.Left + shape.Right) / 2;
    const double dy = y - (shape.Top + shape.Bottom) / 2;
    if (shape.Kind == ShapeKind::Ellipse) {
        // The implicit function over its gradient: exact on a circle, close on an ellipse.
        const double a2 = halfWidth * halfWidth;
        const double b2 = halfHeight * halfHeight;
        const double f = dx * dx / a2 + dy * dy / b2 - 1.0;
        const double gradient = 2.0 * std::sqrt(dx * dx / (a2 * a2) + dy * dy / (b2 * b2));
        return gradient > 0.0 ? f / gradient : -std::min(halfWidth, halfHeight);
    }
    const double qx = std::max(std::abs(dx) - (halfWidth - radius), 0.0);
    const double qy = std::max(std::abs(dy) - (halfHeight - radius), 0.0);
    return std::sqrt(qx * qx + qy * qy) - radius;
}

// How much of the pixel span [at, at + 1] lies within [low, high].
double Overlap(int at, double low, double high) {
    return std::clamp(std::min(at + 1.0, high) - std::max(static_cast<double>(at), low), 0.0, 1.0);
}

void Blend(Colour& pixel, const Colour& colour, double coverage) {
    const double keep = 1.0 - coverage * colour[3];
    for (std::size_t c = 0; c < 4; ++c) {
        pixel[c] = coverage * colour[c] + keep * pixel[c];
    }
}

void Paint(std::vector<Colour>& canvas, int side, const Shape& shape) {
    const Colour colour = Premultiplied(shape.Argb);
    const int left = std::clamp(static_cast<int>(std::floor(shape.Left)), 0, side);
    const int right = std::clamp(static_cast<int>(std::ceil(shape.Right)), 0, side);
    const int top = std::clamp(static_cast<int>(std::floor(shape.Top)), 0, side);
    const int bottom = std::clamp(static_cast<int>(std::ceil(shape.Bottom)), 0, side);
    const double radius =
        shape.Kind == ShapeKind::Box
            ? std::clamp(shape.CornerRadius, 0.0,
                         std::min(shape.Right - shape.Left, shape.Bottom - shape.Top) / 2)
            : 0.0;
    // A box's straight edges are covered exactly by area; only its corners and ellipses need
    // the distance.
    std::vector<double> columnCoverage(static_cast<std::size_t>(std::max(right - left, 0)));
    for (int x = left; x < right; ++x) {
        columnCoverage[static_cast<std::size_t>(x - left)] = Overlap(x, shape.Left, shape.Right);
    }
    const bool ellipse = shape.Kind == ShapeKind::Ellipse;
    const bool opaque = colour[3] >= 1.0;
    for (int y = top; y < bottom; ++y) {
        const double cy = y + 0.5;
        const bool cornerRow =
            radius > 0.0 && (cy < shape.Top + radius || cy > shape.Bottom - radius);
        const double rowCoverage = Overlap(y, shape.Top, shape.Bottom);
        Colour* row = &canvas[static_cast<std::size_t>(y) * side];
        for (int x = left; x < right; ++x) {
            const double cx = x + 0.5;
            double coverage = 0.0;
            if (ellipse || (cornerRow && (cx < shape.Left + radius || cx > shape.Right - radius))) {
                coverage = std::clamp(0.5 - DistanceToEdge(shape, radius, cx, cy), 0.0, 1.0);
            } else {
                coverage = rowCoverage * columnCoverage[static_cast<std::size_t>(x - left)];
            }
            if (coverage >= 1.0 && opaque) {
                row[x] = colour;
            } else if (coverage > 0.0) {
                Blend(row[x], colour, coverage);
            }
        }
    }
}

} // namespace

ArgbImage Rasterise(const VectorArt& art) {
    const auto pixels = static_cast<std::size_t>(art.Side) * art.Side;
    std::vector<Colour> canvas(pixels, Colour{});
    for (const Shape& shape : art.Shapes) {
        Paint(canvas, art.Side, shape);
    }
    ArgbImage image{.Width = art.Side, .Height = art.Side, .Pixels = {}};
    image.Pixels.reserve(pixels);
    for (const Colour& pixel : canvas) {
        image.Pixels.push_back(ToArgb(pixel));
    }
    return image;
}

} // namespace merniks
