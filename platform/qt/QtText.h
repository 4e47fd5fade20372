#pragma once

#include <QMimeData>
#include <QString>
#include <QStringDecoder>
#include <QStringList>

#include <string>
#include <string_view>

namespace merniks::qt {

// A leading byte-order mark is a character like any other, kept as the classic edit keeps it;
// QString::fromUtf8 and QMimeData::text() drop it.
inline QString ToQString(std::string_view utf8) {
    QStringDecoder decode(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom);
    return decode(QByteArrayView(utf8.data(), static_cast<qsizetype>(utf8.size())));
}

// The text of a paste or a drop as its bytes have it, asking for the formats once and then for
// the one text, never a format at a time.
inline QString MimeText(const QMimeData& data) {
    const QStringList formats = data.formats();
    for (const char* format : {"text/plain;charset=utf-8", "text/plain"})
        if (formats.contains(QLatin1String(format))) {
            const QByteArray bytes = data.data(QString::fromLatin1(format));
            return ToQString(
                std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
        }
    return formats.isEmpty() ? QString() : data.text();
}

inline std::string ToUtf8(const QString& text) {
    return text.toUtf8().toStdString();
}

} // namespace merniks::qt
