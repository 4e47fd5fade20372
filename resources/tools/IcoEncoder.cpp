/*
 * Serialises an icon into the bytes of an .ico file, all in memory. Each image is first encoded on
 * its own as a headed 4-bit bitmap; then come the file header, one directory entry per image and
 * the bitmaps themselves. The order matters because a directory entry states the size and file
 * offset of its bitmap. The Put helpers append the low byte first, as the format requires.
 */
#include "resources/tools/IcoEncoder.h"

#include <cstddef>

namespace merniks {

namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr std::size_t DirectoryHeaderSize = 6;
constexpr std::size_t DirectoryEntrySize = 16;
constexpr std::size_t BitmapHeaderSize = 40;
constexpr std::size_t PaletteSize = 16;

void PutU8(Bytes& out, std::size_t value) {
    out.push_back(static_cast<std::uint8_t>(value));
}

void PutU16(Bytes& out, std::size_t value) {
    PutU8(out, value & 0xFF);
    PutU8(out, (value >> 8) & 0xFF);
}

void PutU32(Bytes& out, std::size_t value) {
    PutU16(out, value & 0xFFFF);
    PutU16(out, (value >> 16) & 0xFFFF);
}

// Bitmap rows are padded to whole 32-bit words.
std::size_t RowBytes(int width, int bitsPerPixel) {
    // A row 16 pixels wide takes 8 bytes at 4 bits per pixel; at 1 bit its 2 bytes of data are
    // padded to 4.
    return (static_cast<std::size_t>(width) * bitsPerPixel + 31) / 32 * 4;
}

// BITMAPINFOHEADER, palette, colour bits and AND mask, both bottom-up.
Bytes EncodeImage(const IconImage& image) {
    const auto width = static_cast<std::size_t>(image.Width);
    const auto height = static_cast<std::size_t>(image.Height);
    const std::size_t colourRow = RowBytes(image.Width, 4);
    const std::size_t maskRow = RowBytes(image.Width, 1);

    Bytes out;
    PutU32(out, BitmapHeaderSize);
    PutU32(out, width);
    PutU32(out, height * 2); // the colour bits and the mask stacked
    PutU16(out, 1);          // planes
    PutU16(out, 4);          // bits per pixel
    PutU32(out, 0);          // uncompressed
    PutU32(out, height * (colourRow + maskRow));
    PutU32(out, 0); // pixels per metre, x and y
    PutU32(out, 0);
    PutU32(out, 0); // colours used: all 16
    PutU32(out, 0);

    for (std::size_t i = 0; i < PaletteSize; ++i) {
        // The palette must hold at least 16 entries. They are stored as blue, green, red and a
        // zero byte, so alpha is dropped.
        const std::uint32_t argb = image.Palette[i];
        PutU8(out, argb & 0xFF);
        PutU8(out, (argb >> 8) & 0xFF);
        PutU8(out, (argb >> 16) & 0xFF);
        PutU8(out, 0);
    }

    // The test reads y before the decrement, so row 0 is written last and the unsigned counter
    // still ends the loop.
    for (std::size_t y = height; y-- > 0;) {
        Bytes row(colourRow, 0);
        for (std::size_t x = 0; x < width; ++x) {
            const std::uint8_t index = image.Pixels[y * width + x] & 0x0F;
            // The left pixel of a pair goes in the high half of the byte: indices 3 and 10 give
            // 0x3A.
            row[x / 2] |= static_cast<std::uint8_t>(x % 2 == 0 ? index << 4 : index);
        }
        out.insert(out.end(), row.begin(), row.end());
    }

    // Every pixel opaque: the mask is all zeros.
    out.insert(out.end(), height * maskRow, 0);
    return out;
}

} // namespace

std::vector<std::uint8_t> EncodeIco(const IconTemplate& icon) {
    std::vector<Bytes> images;
    for (const IconImage& image : icon.Images) {
        images.push_back(EncodeImage(image));
    }

    Bytes out;
    PutU16(out, 0); // reserved
    PutU16(out, 1); // icon, not cursor
    PutU16(out, images.size());

    // Bitmap data starts after the whole directory: with two images at 6 + 2 * 16 = 38. If the
    // first is 32 × 32 it takes 40 + 64 + 512 + 128 = 744 bytes, which puts the second at 782.
    std::size_t offset = DirectoryHeaderSize + DirectoryEntrySize * images.size();
    for (std::size_t i = 0; i < images.size(); ++i) {
        const IconImage& image = icon.Images[i];
        PutU8(out, image.Width == 256 ? 0 : image.Width); // 0 stands for 256
        PutU8(out, image.Height == 256 ? 0 : image.Height);
        PutU8(out, PaletteSize);
        PutU8(out, 0);  // reserved
        PutU16(out, 1); // planes
        PutU16(out, 4); // bits per pixel
        PutU32(out, images[i].size());
        PutU32(out, offset);
        offset += images[i].size();
    }
    for (const Bytes& image : images) {
        out.insert(out.end(), image.begin(), image.end());
    }
    return out;
}

} // namespace merniks
