/*
 * Checks the main icon's two palette images, 32 pixels square and then 16, each with 16 opaque
 * colours and one palette index for every pixel.
 */
#include "resources/ControlIds.h"
#include "resources/ProgramResources.h"

#include <gtest/gtest.h>

#include <cstddef>

namespace merniks {
namespace {

TEST(MainIconTest, HoldsA32And16PixelImageOf16Colours) {
    const IconTemplate* icon = ProgramResources().FindIcon(MainIcon);
    ASSERT_NE(icon, nullptr);
    ASSERT_EQ(icon->Images.size(), 2u);

    // The order counts: the 32-pixel image must come first.
    const int sizes[] = {32, 16};
    for (std::size_t i = 0; i < icon->Images.size(); ++i) {
        const IconImage& image = icon->Images[i];
        SCOPED_TRACE(::testing::Message() << "image " << i);
        EXPECT_EQ(image.Width, sizes[i]);
        EXPECT_EQ(image.Height, sizes[i]);
        EXPECT_EQ(image.Palette.size(), 16u);
        ASSERT_EQ(image.Pixels.size(), static_cast<std::size_t>(image.Width) * image.Height);
        for (std::size_t p = 0; p < image.Pixels.size(); ++p) {
            // An index of 16 would already point past the palette. The first bad pixel ends the
            // test, so there are not up to 1024 reports.
            ASSERT_LT(image.Pixels[p], 16) << "pixel " << p;
        }
    }
}

// The .ico's AND masks are left clear, which is right only for opaque colours.
TEST(MainIconTest, PaletteIsOpaque) {
    const IconTemplate* icon = ProgramResources().FindIcon(MainIcon);
    ASSERT_NE(icon, nullptr);
    for (const IconImage& image : icon->Images) {
        for (std::uint32_t argb : image.Palette) {
            // Alpha is the top byte: 0xFF800000 passes, 0x80FF0000 does not.
            EXPECT_EQ(argb >> 24, 0xFFu) << std::hex << argb;
        }
    }
}

} // namespace
} // namespace merniks
