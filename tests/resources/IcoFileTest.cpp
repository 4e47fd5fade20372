/*
 * Compares the icon file on disk with the icon held in the program's resources. The fixture loads
 * both before each test. One test checks the file's directory and that the images fill the file
 * without gaps; the other follows the directory's offsets to each bitmap and decodes header,
 * palette, pixels and mask. Reads past the end throw, which fails the test.
 */
#include "ByteReading.h"

#include "resources/ControlIds.h"
#include "resources/ProgramResources.h"

#include <gtest/gtest.h>

#include <cstddef>

namespace merniks {
namespace {

using test::Bytes;
using test::U16Le;
using test::U32Le;

constexpr std::size_t DirectorySize = 6;
constexpr std::size_t EntrySize = 16;
constexpr std::size_t BitmapHeaderSize = 40;
constexpr std::size_t PaletteBytes = 16 * 4;

// Bytes in one bitmap row, rounded up to a multiple of four. A 16-pixel row at 1 bit needs 2 bytes
// but takes 4: (16 + 31) / 32 * 4.
std::size_t Stride(int width, int bitsPerPixel) {
    return (static_cast<std::size_t>(width) * bitsPerPixel + 31) / 32 * 4;
}

class IcoFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        Ico = test::ReadFileBytes(MERNIKS_ICO_FILE);
        ASSERT_FALSE(Ico.empty()) << MERNIKS_ICO_FILE << " is missing or empty";
        Icon = ProgramResources().FindIcon(MainIcon);
        ASSERT_NE(Icon, nullptr);
    }

    // Also valid one past the last entry: with two images, Entry(2) is 6 + 32 = 38, where the
    // directory ends and the first image must begin.
    std::size_t Entry(std::size_t i) const { return DirectorySize + EntrySize * i; }
    std::size_t ImageSize(std::size_t i) const { return U32Le(Ico, Entry(i) + 8); }
    std::size_t ImageOffset(std::size_t i) const { return U32Le(Ico, Entry(i) + 12); }

    Bytes Ico;
    const IconTemplate* Icon = nullptr;
};

TEST_F(IcoFileTest, DirectoryListsA32And16PixelImage) {
    EXPECT_EQ(U16Le(Ico, 0), 0u); // reserved
    EXPECT_EQ(U16Le(Ico, 2), 1u); // icon
    ASSERT_EQ(U16Le(Ico, 4), 2u);

    const unsigned sizes[] = {32, 16};
    std::size_t end = Entry(2);
    for (std::size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(::testing::Message() << "entry " << i);
        EXPECT_EQ(Ico.at(Entry(i)), sizes[i]);
        EXPECT_EQ(Ico.at(Entry(i) + 1), sizes[i]);
        EXPECT_EQ(Ico.at(Entry(i) + 2), 16u); // colours
        EXPECT_EQ(U16Le(Ico, Entry(i) + 4), 1u);
        EXPECT_EQ(U16Le(Ico, Entry(i) + 6), 4u);
        // Images follow the directory back to back and fill the file.
        EXPECT_EQ(ImageOffset(i), end);
        // A 32-pixel image of 744 bytes starting at 38 puts the next one at 782.
        end = ImageOffset(i) + ImageSize(i);
    }
    EXPECT_EQ(end, Ico.size());
}

TEST_F(IcoFileTest, EachBitmapDecodesToTheIconImage) {
    // The loop uses one index for both lists, so the counts must match first, and the images must
    // be in the same order.
    ASSERT_EQ(U16Le(Ico, 4), Icon->Images.size());
    for (std::size_t i = 0; i < Icon->Images.size(); ++i) {
        const IconImage& image = Icon->Images[i];
        SCOPED_TRACE(::testing::Message() << "image " << image.Width << "x" << image.Height);
        const std::size_t at = ImageOffset(i);
        const std::size_t height = static_cast<std::size_t>(image.Height);

        EXPECT_EQ(U32Le(Ico, at), BitmapHeaderSize);
        EXPECT_EQ(U32Le(Ico, at + 4), static_cast<std::uint32_t>(image.Width));
        EXPECT_EQ(U32Le(Ico, at + 8), 2u * image.Height); // colour bits and mask
        EXPECT_EQ(U16Le(Ico, at + 12), 1u);
        EXPECT_EQ(U16Le(Ico, at + 14), 4u);
        EXPECT_EQ(U32Le(Ico, at + 16), 0u); // uncompressed

        const std::size_t colourStride = Stride(image.Width, 4);
        const std::size_t maskStride = Stride(image.Width, 1);
        // For 32 pixels: 40 + 64 + 32 * (16 + 4) = 744.
        EXPECT_EQ(ImageSize(i),
                  BitmapHeaderSize + PaletteBytes + height * (colourStride + maskStride));

        const std::size_t palette = at + BitmapHeaderSize;
        for (std::size_t c = 0; c < 16; ++c) {
            // Stored as blue, green, red, zero.
            EXPECT_EQ(U32Le(Ico, palette + 4 * c), image.Palette[c] & 0xFFFFFF) << "colour " << c;
        }

        // Bottom-up rows, the left pixel in the high nibble.
        const std::size_t colours = palette + PaletteBytes;
        for (int y = 0; y < image.Height; ++y) {
            // Row y = 0 is the last one stored, height - 1 strides in.
            const std::size_t row = colours + (height - 1 - y) * colourStride;
            for (int x = 0; x < image.Width; ++x) {
                const std::uint8_t byte = Ico.at(row + x / 2);
                // Two pixels share a byte: x = 5 reads byte 2 and takes its low nibble.
                const int index = x % 2 == 0 ? byte >> 4 : byte & 0x0F;
                ASSERT_EQ(index, image.Pixels[y * image.Width + x]) << "pixel " << x << "," << y;
            }
        }

        // A clear mask bit leaves the pixel opaque, so the whole mask, row padding included, must
        // be zero.
        const std::size_t mask = colours + height * colourStride;
        for (std::size_t b = 0; b < height * maskStride; ++b) {
            ASSERT_EQ(Ico.at(mask + b), 0) << "mask byte " << b;
        }
    }
}

} // namespace
} // namespace merniks
