#pragma once

// Pictures made of filled boxes and ellipses, painted in order, each over what lies below.

#include "platform/ResourceTypes.h"

#include <cstdint>
#include <vector>

namespace merniks {

enum class ShapeKind { Box, Ellipse };

struct Shape {
    ShapeKind Kind;
    double Left, Top, Right, Bottom; // in pixels; an ellipse fills this box
    double CornerRadius;             // of a box
    std::uint32_t Argb;              // its alpha blends the shape over what is below
};

struct VectorArt {
    int Side; // a square picture, Side × Side pixels
    std::vector<Shape> Shapes;
};

// Antialiased by each pixel's distance to a shape's edge: edges on whole pixels stay sharp.
ArgbImage Rasterise(const VectorArt& art);

} // namespace merniks
