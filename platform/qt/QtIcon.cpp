#include "platform/qt/QtIcon.h"

#include <QPixmap>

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

QIcon ToIcon(const IconTemplate& icon) {
    QIcon result;
    for (const IconImage& image : icon.Images)
        result.addPixmap(QPixmap::fromImage(ToImage(image)));
    return result;
}

} // namespace merniks::qt
