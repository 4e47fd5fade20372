#pragma once

// Reads the PNG images Qt's styles draw with (the menu bar's extension arrow, Fusion's group box
// frame) straight with Qt's own PNG reader. Without it Qt asks every image-format plugin on disk
// whether it reads "png", loading each one, at every start, for pictures it already knows.

#include <QImageIOPlugin>

namespace merniks::qt {

class PngReaderPlugin final : public QImageIOPlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QImageIOHandlerFactoryInterface_iid FILE "PngReader.json")

public:
    Capabilities capabilities(QIODevice* device, const QByteArray& format) const override;
    QImageIOHandler* create(QIODevice* device, const QByteArray& format) const override;
};

} // namespace merniks::qt
