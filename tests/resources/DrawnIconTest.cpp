// The larger sides of the program icon are the same abacus as the 32-pixel art, drawn for their
// own size.

#include "IconSides.h"

#include "resources/ControlIds.h"
#include "resources/ProgramResources.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

namespace merniks {
namespace {

using test::IconAtSide;

// Hand-drawn sides first: the 32-pixel art is the picture the drawn ones must match.
const std::vector<int> TheAbacusSides{32, 22, 24, 48, 64, 128, 256};

const IconTemplate& Icon() {
    const IconTemplate* icon = ProgramResources().FindIcon(MainIcon);
    EXPECT_NE(icon, nullptr);
    return *icon;
}

std::uint32_t At(const ArgbImage& image, int x, int y) {
    return image.Pixels.at(static_cast<std::size_t>(y) * image.Width + x);
}

// One letter per bead along a row of the field: k black, R red; "" where no row crosses beads.
std::string BeadsAlong(const ArgbImage& image, int y) {
    const auto red = [](std::uint32_t p) {
        return (p >> 24) > 200 && ((p >> 16) & 0xFF) > 180 && ((p >> 8) & 0xFF) < 90 &&
               (p & 0xFF) < 90;
    };
    const auto black = [](std::uint32_t p) {
        return (p >> 24) > 200 && ((p >> 16) & 0xFF) < 64 && ((p >> 8) & 0xFF) < 64 &&
               (p & 0xFF) < 64;
    };
    const auto fieldGrey = [](std::uint32_t p) { return p == 0xFFC0C0C0; };
    int first = 0;
    while (first < image.Width && !fieldGrey(At(image, first, y))) {
        ++first;
    }
    int last = image.Width - 1;
    while (last > first && !fieldGrey(At(image, last, y))) {
        --last;
    }
    std::string beads;
    char previous = ' ';
    for (int x = first; x <= last; ++x) {
        const std::uint32_t p = At(image, x, y);
        const char now = red(p) ? 'R' : black(p) ? 'k' : ' ';
        if (now != ' ' && now != previous) {
            beads += now;
        }
        previous = now;
    }
    return beads;
}

TEST(DrawnIconTest, EverySideThemesAskForIsThere) {
    for (int side : {16, 22, 24, 32, 48, 64, 128, 256}) {
        const auto image = IconAtSide(Icon(), side);
        ASSERT_TRUE(image.has_value()) << side;
        EXPECT_EQ(image->Width, side);
        EXPECT_EQ(image->Height, side);
        EXPECT_EQ(image->Pixels.size(), static_cast<std::size_t>(side) * side);
    }
}

// Reading the rows from the top: four wires of four beads each, one of them red and placed as
// in the art; a bead merged into its neighbour or lost shows as a different row.
TEST(DrawnIconTest, FourWiresOfBeadsOneRedOnEachAtEverySide) {
    const std::vector<std::string> wires{"kkRk", "kRkk", "Rkkk", "kkkR"};
    for (int side : TheAbacusSides) {
        SCOPED_TRACE(::testing::Message() << "side " << side);
        const ArgbImage image = IconAtSide(Icon(), side).value();
        std::vector<std::string> seen;
        for (int y = 0; y < side; ++y) {
            const std::string beads = BeadsAlong(image, y);
            if (beads.size() == 4 && (seen.empty() || seen.back() != beads)) {
                seen.push_back(beads);
            }
        }
        EXPECT_EQ(seen, wires);
    }
}

TEST(DrawnIconTest, DarkRedFrameAroundALightGreyField) {
    for (int side : TheAbacusSides) {
        SCOPED_TRACE(::testing::Message() << "side " << side);
        const ArgbImage image = IconAtSide(Icon(), side).value();
        const int band = side * 6 / 100;
        EXPECT_EQ(At(image, band, side / 2), 0xFF800000u) << "left";
        EXPECT_EQ(At(image, side / 2, band), 0xFF800000u) << "top";
        EXPECT_EQ(At(image, side - 1 - band, side / 2), 0xFF800000u) << "right";
        // Between the second and third wires, in the gap of the third.
        EXPECT_EQ(At(image, side * 38 / 100, side / 2), 0xFFC0C0C0u) << "field";
    }
}

// A side that doubles a smaller one must not be that one with each pixel repeated.
TEST(DrawnIconTest, LargeSidesAreNotSmallOnesScaledUp) {
    for (int large : {48, 64, 128, 256}) {
        const ArgbImage big = IconAtSide(Icon(), large).value();
        for (int small : {16, 22, 24, 32, 48, 64, 128}) {
            if (small >= large || large % small != 0) {
                continue;
            }
            SCOPED_TRACE(::testing::Message() << large << " from " << small);
            const ArgbImage little = IconAtSide(Icon(), small).value();
            const int factor = large / small;
            bool scaled = true;
            for (int y = 0; y < large && scaled; ++y) {
                for (int x = 0; x < large && scaled; ++x) {
                    scaled = At(big, x, y) == At(little, x / factor, y / factor);
                }
            }
            EXPECT_FALSE(scaled);
        }
    }
}

} // namespace
} // namespace merniks
