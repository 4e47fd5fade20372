// Writes the program icon as a Windows .ico file, one PNG per image size and an SVG.
//
//   merniks_icon_export ICO_FILE PNG_ROOT [SIDE...]
//
// The PNGs go to PNG_ROOT/<width>x<height>/<stem of ICO_FILE>.png and the SVG to
// PNG_ROOT/scalable/<stem>.svg, the layout of an icon theme. Each SIDE given is drawn too, from
// the vector art (the web app's 192 and 512 px icons).

#include "resources/AbacusArt.h"
#include "resources/MainIcon.h"
#include "resources/tools/IcoEncoder.h"
#include "resources/tools/PngEncoder.h"
#include "resources/tools/SvgEncoder.h"

#include <charconv>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <system_error>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The SVG's own size; a theme scales it to any other.
constexpr int SvgSide = 256;

fs::path PngPath(const fs::path& root, int width, int height, const fs::path& stem) {
    return root / (std::to_string(width) + "x" + std::to_string(height)) /
           stem.string().append(".png");
}

bool WriteFile(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
    std::error_code error;
    fs::create_directories(path.parent_path(), error);
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    file.close();
    if (!file) {
        std::cerr << "merniks_icon_export: cannot write " << path.string() << '\n';
        return false;
    }
    return true;
}

} // namespace

// A side for a drawn icon: a whole number of pixels, 1 to 1024.
bool ReadSide(const char* text, int& side) {
    const char* end = text + std::strlen(text);
    const auto [rest, error] = std::from_chars(text, end, side);
    return error == std::errc() && rest == end && side >= 1 && side <= 1024;
}

int main(int argc, char** argv) {
    std::vector<int> extraSides;
    for (int i = 3; i < argc; ++i) {
        int side = 0;
        if (!ReadSide(argv[i], side)) {
            std::cerr << "merniks_icon_export: a side is a number of pixels from 1 to 1024, not \""
                      << argv[i] << "\"\n";
            return 2;
        }
        extraSides.push_back(side);
    }
    if (argc < 3) {
        std::cerr << "usage: merniks_icon_export ICO_FILE PNG_ROOT [SIDE...]\n";
        return 2;
    }
    const fs::path icoFile = argv[1];
    const fs::path pngRoot = argv[2];

    const merniks::IconTemplate icon = merniks::BuildMainIcon();
    if (!WriteFile(icoFile, merniks::EncodeIco(icon))) {
        return 1;
    }
    const fs::path stem = icoFile.stem();
    for (const merniks::IconImage& image : icon.Images) {
        if (!WriteFile(PngPath(pngRoot, image.Width, image.Height, stem),
                       merniks::EncodePng(image))) {
            return 1;
        }
    }
    std::vector<int> drawn = icon.DrawnSides;
    drawn.insert(drawn.end(), extraSides.begin(), extraSides.end());
    for (int side : drawn) {
        if (!WriteFile(PngPath(pngRoot, side, side, stem), merniks::EncodePng(icon.Draw(side)))) {
            return 1;
        }
    }
    const std::string svg = merniks::EncodeSvg(merniks::DrawAbacus(SvgSide));
    if (!WriteFile(pngRoot / "scalable" / stem.string().append(".svg"),
                   std::vector<std::uint8_t>(svg.begin(), svg.end()))) {
        return 1;
    }
    return 0;
}
