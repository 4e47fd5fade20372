/*
 * Compares the icon's PNG files, pixel by pixel, with the picture the program's resources give for
 * the same side. A test takes that picture from IconAtSide, splits the file into chunks, joins the
 * image data, inflates it with zlib and reads the rows. The decoding is minimal: it relies on
 * 8-bit RGBA without interlacing and on rows stored unfiltered, and the test checks for each of
 * these.
 */
#include "ByteReading.h"
#include "IconSides.h"

#include "resources/ControlIds.h"
#include "resources/ProgramResources.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <cstddef>
#include <filesystem>
#include <string>

namespace merniks {
namespace {

using test::Bytes;
using test::U32Be;

struct Chunk {
    std::string Type;
    Bytes Data;
};

// Splits the file into chunks, checking the signature and each chunk's CRC on the way.
std::vector<Chunk> ReadChunks(const Bytes& png) {
    const Bytes signature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // The size comes first, so that a shorter file is not read past its end.
    if (png.size() < signature.size() ||
        !std::equal(signature.begin(), signature.end(), png.begin())) {
        ADD_FAILURE() << "no PNG signature";
        return {};
    }

    std::vector<Chunk> chunks;
    std::size_t at = signature.size();
    while (at < png.size()) {
        const std::size_t length = U32Be(png, at);
        // The length counts the data alone. An empty chunk at 100 has its type at 104, its CRC at
        // 108 and its successor at 112.
        const std::size_t typeAt = at + 4;
        const std::size_t end = typeAt + 4 + length;
        if (end + 4 > png.size()) {
            ADD_FAILURE() << "chunk at " << at << " runs past the end";
            break;
        }
        const auto* typeAndData = png.data() + typeAt;
        // The CRC covers the type and the data but not the length field. After a mismatch the
        // chunk is still kept and reading goes on.
        EXPECT_EQ(U32Be(png, end), crc32(0, typeAndData, static_cast<uInt>(4 + length)))
            << "CRC of chunk at " << at;
        chunks.push_back({std::string(typeAndData, typeAndData + 4),
                          Bytes(typeAndData + 4, typeAndData + 4 + length)});
        at = end + 4;
    }
    return chunks;
}

// The parameter is the side of the image, which names its folder.
class PngFileTest : public ::testing::TestWithParam<int> {};

TEST_P(PngFileTest, DecodesToTheIconImage) {
    const IconTemplate* icon = ProgramResources().FindIcon(MainIcon);
    ASSERT_NE(icon, nullptr);
    const int side = GetParam();
    const auto found = test::IconAtSide(*icon, side);
    ASSERT_TRUE(found.has_value());
    const ArgbImage& image = *found;
    const std::string size = std::to_string(image.Width) + "x" + std::to_string(image.Height);
    const std::filesystem::path path =
        std::filesystem::path(MERNIKS_ICON_PNG_ROOT) / size / "merniks.png";
    SCOPED_TRACE(path.string());

    const Bytes png = test::ReadFileBytes(path);
    ASSERT_FALSE(png.empty()) << "missing or empty";
    const std::vector<Chunk> chunks = ReadChunks(png);
    // IHDR, one IDAT and IEND are the least a PNG holds; an empty list must not reach front() and
    // back().
    ASSERT_GE(chunks.size(), 3u);
    ASSERT_EQ(chunks.front().Type, "IHDR");
    EXPECT_EQ(chunks.back().Type, "IEND");

    const Bytes& header = chunks.front().Data;
    ASSERT_EQ(header.size(), 13u);
    EXPECT_EQ(U32Be(header, 0), static_cast<std::uint32_t>(image.Width));
    EXPECT_EQ(U32Be(header, 4), static_cast<std::uint32_t>(image.Height));
    EXPECT_EQ(header[8], 8);  // bits per sample
    EXPECT_EQ(header[9], 6);  // RGBA
    EXPECT_EQ(header[12], 0); // not interlaced

    // One zlib stream may be cut at any byte into several IDAT chunks, so they are joined in file
    // order before inflating.
    Bytes stream;
    for (const Chunk& chunk : chunks) {
        if (chunk.Type == "IDAT") {
            stream.insert(stream.end(), chunk.Data.begin(), chunk.Data.end());
        }
    }
    const std::size_t width = static_cast<std::size_t>(image.Width);
    // A row is a filter byte and four bytes a pixel: 65 bytes at side 16, and 1040 for the whole
    // image.
    const std::size_t rowBytes = 1 + 4 * width;
    Bytes raw(rowBytes * image.Height + 1); // one spare byte shows a stream that is too long
    // Goes in as the room available and comes back as the number of bytes written.
    uLongf rawSize = static_cast<uLongf>(raw.size());
    ASSERT_EQ(uncompress(raw.data(), &rawSize, stream.data(), static_cast<uLong>(stream.size())),
              Z_OK);
    ASSERT_EQ(rawSize, rowBytes * image.Height);

    for (std::size_t y = 0; y < static_cast<std::size_t>(image.Height); ++y) {
        ASSERT_EQ(raw[y * rowBytes], 0) << "filter of row " << y;
        for (std::size_t x = 0; x < width; ++x) {
            const std::uint8_t* rgba = &raw[y * rowBytes + 1 + 4 * x];
            // The file's order is R, G, B, A, so FF 00 00 80 becomes 0x80FF0000. Alpha is widened
            // first because 255 << 24 does not fit an int.
            const std::uint32_t argb =
                static_cast<std::uint32_t>(rgba[3]) << 24 | rgba[0] << 16 | rgba[1] << 8 | rgba[2];
            ASSERT_EQ(argb, image.Pixels[y * width + x]) << "pixel " << x << "," << y;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(EachImage, PngFileTest,
                         ::testing::Values(16, 22, 24, 32, 48, 64, 128, 256),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "Side" + std::to_string(info.param);
                         });

} // namespace
} // namespace merniks
