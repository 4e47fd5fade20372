#include "platform/qt/PngReader.h"

#include <QImageReader>
#include <QVariant>

namespace merniks::qt {

namespace {

// True while a handler below has Qt's own reader at work: the plugin then declines, so that the
// reader falls through to its built-in PNG support instead of coming back here.
thread_local bool Delegating = false;

class PngHandler final : public QImageIOHandler {
public:
    bool canRead() const override {
        if (device() == nullptr || device()->peek(8) != QByteArrayLiteral("\x89PNG\r\n\x1a\n"))
            return false;
        setFormat("png");
        return true;
    }

    bool read(QImage* image) override {
        return WithBuiltIn([image](QImageReader& reader) { return reader.read(image); });
    }

    bool supportsOption(ImageOption option) const override {
        return option == Size || option == ImageFormat;
    }

    QVariant option(ImageOption option) const override {
        QVariant value;
        WithBuiltIn([&](QImageReader& reader) {
            value = option == Size ? QVariant(reader.size()) : QVariant(int(reader.imageFormat()));
            return true;
        });
        return value;
    }

private:
    // Runs `use` on Qt's built-in reader over this device, leaving the device where it was for
    // a later call.
    template <class F> bool WithBuiltIn(F use) const {
        QIODevice* source = device();
        if (source == nullptr)
            return false;
        const qint64 start = source->pos();
        Delegating = true;
        QImageReader reader(source, "png");
        reader.setAutoDetectImageFormat(false);
        const bool done = use(reader);
        Delegating = false;
        if (!source->isSequential())
            source->seek(start);
        return done;
    }
};

} // namespace

QImageIOPlugin::Capabilities PngReaderPlugin::capabilities(QIODevice* device,
                                                           const QByteArray& format) const {
    if (Delegating || (format != "png" && !format.isEmpty()))
        return {};
    if (device == nullptr)
        return format == "png" ? CanRead : Capabilities();
    return device->isReadable() && device->peek(8) == QByteArrayLiteral("\x89PNG\r\n\x1a\n")
               ? CanRead
               : Capabilities();
}

QImageIOHandler* PngReaderPlugin::create(QIODevice* device, const QByteArray& format) const {
    auto* handler = new PngHandler;
    handler->setDevice(device);
    handler->setFormat(format.isEmpty() ? QByteArray("png") : format);
    return handler;
}

} // namespace merniks::qt
