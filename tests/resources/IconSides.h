#pragma once

// Every side of the program icon as true colour, whether drawn by hand or from its vector form.

#include "platform/ResourceTypes.h"

#include <algorithm>
#include <optional>

namespace merniks::test {

inline ArgbImage ToArgb(const IconImage& image) {
    ArgbImage colours{.Width = image.Width, .Height = image.Height, .Pixels = {}};
    for (std::uint8_t index : image.Pixels) {
        colours.Pixels.push_back(image.Palette.at(index));
    }
    return colours;
}

inline std::optional<ArgbImage> IconAtSide(const IconTemplate& icon, int side) {
    for (const IconImage& image : icon.Images) {
        if (image.Width == side) {
            return ToArgb(image);
        }
    }
    if (icon.Draw != nullptr &&
        std::find(icon.DrawnSides.begin(), icon.DrawnSides.end(), side) != icon.DrawnSides.end()) {
        return icon.Draw(side);
    }
    return std::nullopt;
}

} // namespace merniks::test
