#include "platform/qt/QtIcon.h"

#include <QPixmap>

#include <cstring>

namespace merniks::qt {

QImage ToImage(const IconImage& image) {
    QImage result(image.Width, image.Height, QImage::Format_ARGB32);
    for (int y = 0; y < image.Height; ++y) {
        for (int x = 0; x < image.Width; ++x) {
            const std::size_t at = static_cast<std::size_t>(y) * image.Width + x;
            const std::uint8_t index = at < image.Pixels.size() ? image.Pixels[at] : 0;
            const std::uint32_t argb = index < image.Palette.size() ? image.Palette[index] : 0;
            result.setPixel(x, y, argb);
        }
    }
    return result;
}

QImage ToImage(const ArgbImage& image) {
    QImage result(image.Width, image.Height, QImage::Format_ARGB32);
    result.fill(Qt::transparent);
    const auto width = static_cast<std::size_t>(image.Width);
    for (int y = 0; y < image.Height; ++y) {
        const std::size_t at = static_cast<std::size_t>(y) * width;
        if (at + width > image.Pixels.size())
            break;
        // Format_ARGB32 keeps each pixel as one 0xAARRGGBB word, as the image does.
        std::memcpy(result.scanLine(y), image.Pixels.data() + at, width * sizeof(std::uint32_t));
    }
    return result;
}

QIcon ToIcon(const IconTemplate& icon) {
    QIcon result;
    for (const IconImage& image : icon.Images)
        result.addPixmap(QPixmap::fromImage(ToImage(image)));
    // Large title bars and task switchers pick these instead of scaling a small image up.
    // Larger sides come from the installed theme icons: drawn here they would cost start-up
    // time and memory the window never shows.
    if (icon.Draw != nullptr) {
        for (int side : icon.DrawnSides)
            if (side <= LargestWindowIconSide)
                result.addPixmap(QPixmap::fromImage(ToImage(icon.Draw(side))));
    }
    return result;
}

} // namespace merniks::qt
