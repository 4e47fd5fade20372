/*
 * Checks Rasterise on squares small enough to work out by hand: sharp and partly covered edges,
 * painting order, ellipses, rounded corners and clipping. Coordinates are in pixels from the top
 * left corner, and 0 is a pixel nothing has touched.
 */
#include "resources/VectorArt.h"

#include <gtest/gtest.h>

#include <cstddef>

namespace merniks {
namespace {

constexpr std::uint32_t Red = 0xFFFF0000;
constexpr std::uint32_t Black = 0xFF000000;

Shape Box(double left, double top, double right, double bottom, std::uint32_t argb,
          double radius = 0) {
    return {ShapeKind::Box, left, top, right, bottom, radius, argb};
}

// Pixels lie row by row. An x beyond the width is not caught here: it reads from the next row.
std::uint32_t At(const ArgbImage& image, int x, int y) {
    return image.Pixels.at(static_cast<std::size_t>(y) * image.Width + x);
}

TEST(VectorArtTest, BoxOnWholePixelsIsSharp) {
    const ArgbImage image = Rasterise({.Side = 6, .Shapes = {Box(1, 2, 4, 5, Red)}});
    ASSERT_EQ(image.Pixels.size(), 36u);
    for (int y = 0; y < 6; ++y) {
        for (int x = 0; x < 6; ++x) {
            // Right and bottom edges are exclusive: 1 to 4 covers pixels 1, 2 and 3.
            const bool inside = x >= 1 && x < 4 && y >= 2 && y < 5;
            EXPECT_EQ(At(image, x, y), inside ? Red : 0u) << x << "," << y;
        }
    }
}

// Coverage becomes alpha; the colour itself stays the shape's.
TEST(VectorArtTest, EdgeThroughAPixelCoversItByArea) {
    const ArgbImage image = Rasterise({.Side = 4, .Shapes = {Box(0, 0, 2.5, 4, Red)}});
    EXPECT_EQ(At(image, 1, 1), Red);
    // Pixel 2 spans 2 to 3 and the box ends at 2.5: half of 255 is 127.5, expected as 0x80.
    EXPECT_EQ(At(image, 2, 1), 0x80FF0000u);
    EXPECT_EQ(At(image, 3, 1), 0u);
}

TEST(VectorArtTest, LaterShapesPaintOverEarlierOnes) {
    const ArgbImage image =
        Rasterise({.Side = 2,
                   .Shapes = {Box(0, 0, 2, 2, Black), Box(0, 0, 1, 2, Red),
                              Box(1, 0, 2, 2, 0x80FFFFFF)}}); // half white over black
    EXPECT_EQ(At(image, 0, 0), Red);
    EXPECT_EQ(At(image, 1, 0), 0xFF808080u);
}

TEST(VectorArtTest, EllipseFillsItsBoxButNotTheCorners) {
    const ArgbImage image =
        Rasterise({.Side = 8, .Shapes = {{ShapeKind::Ellipse, 0, 0, 8, 8, 0, Red}}});
    EXPECT_EQ(At(image, 3, 3), Red);
    // The circle has radius 4 about (4, 4). This pixel's nearest point, (1, 1), is about 4.24
    // away, so none of it is covered.
    EXPECT_EQ(At(image, 0, 0), 0u);
    EXPECT_EQ(At(image, 7, 7), 0u);
    // Round: the same coverage at the four mirrored places.
    EXPECT_EQ(At(image, 0, 3), At(image, 7, 4));
    EXPECT_EQ(At(image, 3, 0), At(image, 4, 7));
    // Without this, four empty pixels would pass the comparisons above.
    EXPECT_NE(At(image, 0, 3) >> 24, 0u);
}

TEST(VectorArtTest, RoundedCornerLeavesTheCornerPixelClear) {
    const ArgbImage image = Rasterise({.Side = 8, .Shapes = {Box(0, 0, 8, 8, Red, 3)}});
    EXPECT_EQ(At(image, 0, 0), 0u);
    EXPECT_EQ(At(image, 3, 0), Red);
    EXPECT_EQ(At(image, 0, 4), Red);
}

TEST(VectorArtTest, ShapesReachingPastTheSquareAreClipped) {
    const ArgbImage image = Rasterise({.Side = 3,
                                       .Shapes = {Box(-10, -10, 50, 50, Red),
                                                  {ShapeKind::Ellipse, 1, -20, 44, 23, 0, Black},
                                                  Box(5, 5, 9, 9, Black)}});
    ASSERT_EQ(image.Pixels.size(), 9u);
    EXPECT_EQ(At(image, 0, 0), Red);
    // This pixel is well inside the ellipse, whose centre is (22.5, 1.5) and radius 21.5. The last
    // box misses the square and must change nothing.
    EXPECT_EQ(At(image, 2, 2), Black);
}

} // namespace
} // namespace merniks
