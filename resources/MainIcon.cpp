#include "resources/MainIcon.h"

#include "resources/AbacusArt.h"
#include "resources/ControlIds.h"
#include "resources/PixelArt.h"

namespace merniks {

namespace {

// Keys as in ClassicPalette: k black, r dark red, . light grey, : dark grey, R red, W white.
// The frame fills the square: the palette has no transparent colour.

constexpr std::array<std::string_view, 32> Abacus32{
    "kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk", "krrrrrrrrrrrrrrrrrrrrrrrrrrrrrrk",
    "krrrrrrrrrrrrrrrrrrrrrrrrrrrrrrk", "krrkkkkkkkkkkkkkkkkkkkkkkkkkkrrk",
    "krrk.........................rrk", "krrk..kk...kk...RR.......kk..rrk",
    "krrk.k:kk.k:kk.RWRR.....k:kk.rrk", "krrk:kkkk:kkkk:RRRR:::::kkkk:rrk",
    "krrk.kkkk.kkkk.RRRr.....kkkk.rrk", "krrk..kk...kk...rr.......kk..rrk",
    "krrk.........................rrk", "krrk..kk...RR.......kk...kk..rrk",
    "krrk.k:kk.RWRR.....k:kk.k:kk.rrk", "krrk:kkkk:RRRR:::::kkkk:kkkk:rrk",
    "krrk.kkkk.RRRr.....kkkk.kkkk.rrk", "krrk..kk...rr.......kk...kk..rrk",
    "krrk.........................rrk", "krrk..RR.......kk...kk...kk..rrk",
    "krrk.RWRR.....k:kk.k:kk.k:kk.rrk", "krrk:RRRR:::::kkkk:kkkk:kkkk:rrk",
    "krrk.RRRr.....kkkk.kkkk.kkkk.rrk", "krrk..rr.......kk...kk...kk..rrk",
    "krrk.........................rrk", "krrk..kk...kk...kk...RR......rrk",
    "krrk.k:kk.k:kk.k:kk.RWRR.....rrk", "krrk:kkkk:kkkk:kkkk:RRRR:::::rrk",
    "krrk.kkkk.kkkk.kkkk.RRRr.....rrk", "krrk..kk...kk...kk...rr......rrk",
    "krrk.........................rrk", "krrrrrrrrrrrrrrrrrrrrrrrrrrrrrrk",
    "krrrrrrrrrrrrrrrrrrrrrrrrrrrrrrk", "kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk",
};

constexpr std::array<std::string_view, 16> Abacus16{
    "kkkkkkkkkkkkkkkk", "k::::::::::::::k", "k:kk:kk::RR:kk:k", "k.kk.kk..RR.kk.k",
    "k:kk:kk::RR:kk:k", "k::::::::::::::k", "k:kk:RR::kk:kk:k", "k.kk.RR..kk.kk.k",
    "k:kk:RR::kk:kk:k", "k::::::::::::::k", "k:RR::kk:kk:kk:k", "k.RR..kk.kk.kk.k",
    "k:RR::kk:kk:kk:k", "k::::::::::::::k", "kkkkkkkkkkkkkkkk", "kkkkkkkkkkkkkkkk",
};

static_assert(IsWellFormedArt(Abacus32, 32));
static_assert(IsWellFormedArt(Abacus16, 16));

} // namespace

IconTemplate BuildMainIcon() {
    return IconTemplate{
        .Name = MainIcon,
        .Images = {ToIconImage(Abacus32), ToIconImage(Abacus16)},
        // The sides icon themes and large screens ask for beyond the two drawn by hand.
        .DrawnSides = {256, 128, 64, 48, 24, 22},
        .Draw = [](int side) { return Rasterise(DrawAbacus(side)); },
    };
}

} // namespace merniks
