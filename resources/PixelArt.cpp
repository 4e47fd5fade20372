/*
 * Turns rows of character art into a palette image, one index per pixel, row by row from the top.
 */
#include "resources/PixelArt.h"

namespace merniks {

IconImage ToIconImage(std::span<const std::string_view> rows) {
    IconImage image{
        .Width = static_cast<int>(rows.front().size()),
        .Height = static_cast<int>(rows.size()),
        .Palette = {},
        .Pixels = {},
    };
    for (const PaletteEntry& entry : ClassicPalette) {
        image.Palette.push_back(entry.Argb);
    }
    image.Pixels.reserve(static_cast<std::size_t>(image.Width) * rows.size());
    for (std::string_view row : rows) {
        for (char key : row) {
            // An unknown key's -1 would become index 255 here, outside the 16-entry palette.
            image.Pixels.push_back(static_cast<std::uint8_t>(PaletteIndexOf(key)));
        }
    }
    return image;
}

} // namespace merniks
