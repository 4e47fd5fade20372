#include "resources/VectorArt.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>

namespace merniks {

namespace {

// Premultiplied red, green, blue, alpha, from 0 to 1; floats halve the canvas of a large icon.
using Colour = std::array<float, 4>;

Colour Premultiplied(std::uint32_t argb) {
    const float alpha = static_cast<float>(argb >> 24) / 255.0f;
    return {static_cast<float>((argb >> 16) & 0xFF) / 255.0f * alpha,
            static_cast<float>((argb >> 8) & 0xFF) / 255.0f * alpha,
            static_cast<float>(argb & 0xFF) / 255.0f * alpha, alpha};
}

std::uint32_t ToArgb(const Colour& c) {
    const float alpha = c[3];
    if (alpha <= 0.0f) {
        return 0;
    }
    // Premultiplied values never exceed alpha, so only rounding can take them past 255.
    const float scale = 255.0f / std::min(alpha, 1.0f);
    const auto channel = [](float value) {
        return std::min(static_cast<std::uint32_t>(value + 0.5f), 255u);
    };
    return channel(std::min(alpha, 1.0f) * 255.0f) << 24 | channel(c[0] * scale) << 16 |
           channel(c[1] * scale) << 8 | channel(c[2] * scale);
}

// Coverage of the pixel centred on (x, y) by an ellipse, from the implicit function over its
// gradient: a distance exact on a circle, close on an ellipse. A pixel half a pixel or more from
// the edge needs no square root.
double EllipseCoverage(const Shape& shape, double x, double y) {
    const double halfWidth = (shape.Right - shape.Left) / 2;
    const double halfHeight = (shape.Bottom - shape.Top) / 2;
    const double u = (x - (shape.Left + shape.Right) / 2) / (halfWidth * halfWidth);
    const double v = (y - (shape.Top + shape.Bottom) / 2) / (halfHeight * halfHeight);
    const double f = u * u * halfWidth * halfWidth + v * v * halfHeight * halfHeight - 1.0;
    const double gradientSquared = 4.0 * (u * u + v * v);
    if (f * f >= 0.25 * gradientSquared) {
        return f < 0.0 ? 1.0 : 0.0;
    }
    return std::clamp(0.5 - f / std::sqrt(gradientSquared), 0.0, 1.0);
}

// The same for a box's rounded corner of the given radius.
double CornerCoverage(const Shape& shape, double radius, double x, double y) {
    const double halfWidth = (shape.Right - shape.Left) / 2;
    const double halfHeight = (shape.Bottom - shape.Top) / 2;
    const double qx =
        std::max(std::abs(x - (shape.Left + shape.Right) / 2) - (halfWidth - radius), 0.0);
    const double qy =
        std::max(std::abs(y - (shape.Top + shape.Bottom) / 2) - (halfHeight - radius), 0.0);
    return std::clamp(0.5 - (std::sqrt(qx * qx + qy * qy) - radius), 0.0, 1.0);
}

// How much of the pixel span [at, at + 1] lies within [low, high].
double Overlap(int at, double low, double high) {
    return std::clamp(std::min(at + 1.0, high) - std::max(static_cast<double>(at), low), 0.0, 1.0);
}

void Blend(Colour& pixel, const Colour& colour, float coverage) {
    const float keep = 1.0f - coverage * colour[3];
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
    const bool opaque = colour[3] >= 1.0f;
    for (int y = top; y < bottom; ++y) {
        const double cy = y + 0.5;
        const bool cornerRow =
            radius > 0.0 && (cy < shape.Top + radius || cy > shape.Bottom - radius);
        const double rowCoverage = Overlap(y, shape.Top, shape.Bottom);
        Colour* row = &canvas[static_cast<std::size_t>(y) * side];
        for (int x = left; x < right; ++x) {
            const double cx = x + 0.5;
            double coverage = 0.0;
            if (ellipse) {
                coverage = EllipseCoverage(shape, cx, cy);
            } else if (cornerRow && (cx < shape.Left + radius || cx > shape.Right - radius)) {
                coverage = CornerCoverage(shape, radius, cx, cy);
            } else {
                coverage = rowCoverage * columnCoverage[static_cast<std::size_t>(x - left)];
            }
            if (coverage >= 1.0 && opaque) {
                row[x] = colour;
            } else if (coverage > 0.0) {
                Blend(row[x], colour, static_cast<float>(coverage));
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
