#pragma once

// Icons are drawn as rows of characters, one character per pixel, each naming a colour of the
// classic 16-colour palette.

#include "platform/ResourceTypes.h"

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

namespace merniks {

struct PaletteEntry {
    char Key;
    std::uint32_t Argb;
};

// Palette index = position in this table; the order is the one 4-bit bitmaps expect.
inline constexpr std::array<PaletteEntry, 16> ClassicPalette{{
    {'k', 0xFF000000}, // black
    {'r', 0xFF800000}, // dark red
    {'g', 0xFF008000}, // dark green
    {'y', 0xFF808000}, // dark yellow
    {'b', 0xFF000080}, // dark blue
    {'m', 0xFF800080}, // dark magenta
    {'c', 0xFF008080}, // dark cyan
    {'.', 0xFFC0C0C0}, // light grey
    {':', 0xFF808080}, // dark grey
    {'R', 0xFFFF0000}, // red
    {'G', 0xFF00FF00}, // green
    {'Y', 0xFFFFFF00}, // yellow
    {'B', 0xFF0000FF}, // blue
    {'M', 0xFFFF00FF}, // magenta
    {'C', 0xFF00FFFF}, // cyan
    {'W', 0xFFFFFFFF}, // white
}};

// -1 for a character that names no colour.
constexpr int PaletteIndexOf(char key) {
    for (std::size_t i = 0; i < ClassicPalette.size(); ++i) {
        if (ClassicPalette[i].Key == key) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// Meant for static_assert: a typo in the art then fails the build instead of drawing garbage.
consteval bool IsWellFormedArt(std::span<const std::string_view> rows, std::size_t width) {
    if (rows.empty()) {
        return false;
    }
    for (std::string_view row : rows) {
        if (row.size() != width) {
            return false;
        }
        for (char key : row) {
            if (PaletteIndexOf(key) < 0) {
                return false;
            }
        }
    }
    return true;
}

// Expects art that passed IsWellFormedArt.
IconImage ToIconImage(std::span<const std::string_view> rows);

} // namespace merniks
