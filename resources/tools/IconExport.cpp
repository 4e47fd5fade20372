// Writes the program icon as a Windows .ico file and as one PNG per image size.
//
//   merniks_icon_export ICO_FILE PNG_ROOT
//
// The PNGs go to PNG_ROOT/<width>x<height>/<stem of ICO_FILE>.png, the layout of an icon theme.

#include "resources/MainIcon.h"
#include "resources/tools/IcoEncoder.h"
#include "resources/tools/PngEncoder.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <system_error>
#include <vector>

namespace {

namespace fs = std::filesystem;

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

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: merniks_icon_export ICO_FILE PNG_ROOT\n";
        return 2;
    }
    const fs::path icoFile = argv[1];
    const fs::path pngRoot = argv[2];

    const merniks::IconTemplate icon = merniks::BuildMainIcon();
    if (!WriteFile(icoFile, merniks::EncodeIco(icon))) {
        return 1;
    }
    for (const merniks::IconImage& image : icon.Images) {
        const std::string size = std::to_string(image.Width) + "x" + std::to_string(image.Height);
        const fs::path png = pngRoot / size / icoFile.stem().concat(".png");
        if (!WriteFile(png, merniks::EncodePng(image))) {
            return 1;
        }
    }
    return 0;
}
