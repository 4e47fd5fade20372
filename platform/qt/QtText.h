#pragma once

#include <QMimeData>
#include <QString>
#include <QStringDecoder>

#include <string>
#include <string_view>

namespace merniks::qt {

// A leading byte-order mark is a character like any other, kept as the classic edit keeps it;
// QString::fromUtf8 and QMimeData::text() drop it.
inline QString ToQString(std::string_view utf8) {
    QStringDecoder decode(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom);
    return decode(QByteArrayView(utf8.data(), static_cast<qsizetype>(utf8.size())));
}

// The text of a paste or a drop as its bytes have it.
inline QString MimeText(const QMimeData& data) {
    static constexpr auto utf8 = "text/plain;charset=utf-8";
    if (!data.hasFormat(QString::fromLatin1(utf8)))
        return data.text();
    const QByteArray bytes = data.data(QString::fromLatin1(utf8));
    return ToQString(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

inline std::string ToUtf8(const QString& text) {
    return text.toUtf8().toStdString();
}

} // namespace merniks::qt
