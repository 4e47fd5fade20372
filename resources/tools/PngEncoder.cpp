/*
 * Builds a complete PNG file in memory without a compression library. Pixels are rearranged from
 * packed ARGB into RGBA scanlines, wrapped in a zlib stream of stored blocks, and framed as the
 * IHDR, IDAT and IEND chunks. Two checksums are involved: Adler-32 over the raw scanlines closes
 * the zlib stream, and a CRC-32 closes each chunk. Palette images are first expanded to ARGB and
 * then take the same path.
 */
#include "resources/tools/PngEncoder.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <string_view>

namespace merniks {

namespace {

using Bytes = std::vector<std::uint8_t>;

// A stored block gives its length in 16 bits, so longer data has to be split.
constexpr std::size_t MaxStoredBlock = 0xFFFF;

void PutU8(Bytes& out, std::uint32_t value) {
    out.push_back(static_cast<std::uint8_t>(value));
}

void PutU32BigEndian(Bytes& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) {
        PutU8(out, (value >> shift) & 0xFF);
    }
}

constexpr std::array<std::uint32_t, 256> MakeCrcTable() {
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t n = 0; n < 256; ++n) {
        std::uint32_t c = n;
        for (int k = 0; k < 8; ++k) {
            // One step of the bit-reversed CRC-32 division, lowest bit first; it matches the right
            // shift in Crc32.
            c = (c & 1) != 0 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        }
        table[n] = c;
    }
    return table;
}

constexpr std::array<std::uint32_t, 256> CrcTable = MakeCrcTable();

std::uint32_t Crc32(const std::uint8_t* data, std::size_t size) {
    std::uint32_t c = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < size; ++i) {
        c = CrcTable[(c ^ data[i]) & 0xFF] ^ (c >> 8);
    }
    return c ^ 0xFFFFFFFFu;
}

std::uint32_t Adler32(const Bytes& data) {
    constexpr std::uint32_t Modulus = 65521;
    std::uint32_t a = 1;
    std::uint32_t b = 0;
    for (std::uint8_t byte : data) {
        // Reducing at every byte keeps both sums below 65521, so neither the additions nor the
        // shift of b by 16 can overflow 32 bits. A single byte 1 gives a = 2, b = 2 and the result
        // 0x00020002.
        a = (a + byte) % Modulus;
        b = (b + a) % Modulus;
    }
    return (b << 16) | a;
}

// Length, type, data, and a CRC over type and data.
void PutChunk(Bytes& out, std::string_view type, const Bytes& data) {
    PutU32BigEndian(out, static_cast<std::uint32_t>(data.size()));
    // Marks where the CRC begins: the length field before it is not covered.
    const std::size_t typeAt = out.size();
    out.insert(out.end(), type.begin(), type.end());
    out.insert(out.end(), data.begin(), data.end());
    PutU32BigEndian(out, Crc32(out.data() + typeAt, out.size() - typeAt));
}

// A zlib stream that a decoder copies through unchanged.
Bytes StoredZlib(const Bytes& raw) {
    Bytes out{0x78, 0x01}; // deflate, 32 KiB window, no dictionary; header check holds
    std::size_t at = 0;
    // The body runs at least once, so empty input still yields the final block a decoder needs.
    // 70000 bytes become blocks of 65535 and 4465, and only the second is flagged as last.
    do {
        const std::size_t length = std::min(MaxStoredBlock, raw.size() - at);
        const bool last = at + length == raw.size();
        PutU8(out, last ? 1 : 0); // BFINAL, BTYPE 00 (stored)
        PutU8(out, length & 0xFF);
        PutU8(out, (length >> 8) & 0xFF);
        // The length is repeated with its bits inverted, as the stored format demands: 5 is
        // written as 05 00 FA FF.
        PutU8(out, ~length & 0xFF);
        PutU8(out, (~length >> 8) & 0xFF);
        out.insert(out.end(), raw.begin() + static_cast<std::ptrdiff_t>(at),
                   raw.begin() + static_cast<std::ptrdiff_t>(at + length));
        at += length;
    } while (at < raw.size());
    PutU32BigEndian(out, Adler32(raw));
    return out;
}

} // namespace

std::vector<std::uint8_t> EncodePng(const ArgbImage& image) {
    const auto width = static_cast<std::size_t>(image.Width);
    const auto height = static_cast<std::size_t>(image.Height);

    Bytes header;
    PutU32BigEndian(header, static_cast<std::uint32_t>(width));
    PutU32BigEndian(header, static_cast<std::uint32_t>(height));
    PutU8(header, 8); // bits per sample
    PutU8(header, 6); // RGBA
    PutU8(header, 0); // deflate
    PutU8(header, 0); // adaptive filtering
    PutU8(header, 0); // not interlaced

    Bytes raw;
    // Each row has one filter byte before its pixels, so a 16 × 16 image takes 16 * 65 = 1040
    // bytes.
    raw.reserve(height * (1 + 4 * width));
    for (std::size_t y = 0; y < height; ++y) {
        PutU8(raw, 0); // filter: none
        for (std::size_t x = 0; x < width; ++x) {
            const std::uint32_t argb = image.Pixels[y * width + x];
            PutU8(raw, (argb >> 16) & 0xFF);
            PutU8(raw, (argb >> 8) & 0xFF);
            PutU8(raw, argb & 0xFF);
            PutU8(raw, (argb >> 24) & 0xFF);
        }
    }

    Bytes out{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    PutChunk(out, "IHDR", header);
    PutChunk(out, "IDAT", StoredZlib(raw));
    PutChunk(out, "IEND", {});
    return out;
}

std::vector<std::uint8_t> EncodePng(const IconImage& image) {
    ArgbImage colours{.Width = image.Width, .Height = image.Height, .Pixels = {}};
    colours.Pixels.reserve(image.Pixels.size());
    for (std::uint8_t index : image.Pixels) {
        // Indices are used unchecked, so each must lie within the image's palette.
        colours.Pixels.push_back(image.Palette[index]);
    }
    return EncodePng(colours);
}

} // namespace merniks
