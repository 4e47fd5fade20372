#pragma once

// The field rule's measurements in a Qt field's own font: text widths, grapheme boundaries as
// Qt's text boundary finder gives them, and the client width the field's template describes.

#include "platform/FieldRule.h"

#include <QFontMetricsF>
#include <QString>

namespace merniks::qt {

class QtFieldMetrics final : public FieldMetrics {
public:
    QtFieldMetrics(const QFont& font, double clientWidth) : Metrics(font), Client(clientWidth) {}

    double TextWidth(std::u16string_view text) const override;
    double ClientWidth() const override { return Client; }
    std::vector<std::size_t> Boundaries(std::u16string_view text) const override;

private:
    QFontMetricsF Metrics;
    double Client;
};

// The same text as Qt and as the layer holds it.
inline QString FromU16(std::u16string_view text) {
    return QString(reinterpret_cast<const QChar*>(text.data()),
                   static_cast<qsizetype>(text.size()));
}

inline std::u16string ToU16(const QString& text) {
    return std::u16string(reinterpret_cast<const char16_t*>(text.utf16()),
                          static_cast<std::size_t>(text.size()));
}

} // namespace merniks::qt
