#include "platform/qt/RussianTexts.h"

#include <QCoreApplication>
#include <QLibraryInfo>

#include <cstring>

namespace merniks::qt {

namespace {

struct OwnText {
    const char* Context;
    const char* Source;
    const char* Russian;
};

// The line edit's context menu, worded as Qt's Russian catalogue words it.
constexpr OwnText OwnTexts[] = {
    {"QLineEdit", "&Undo", "&Отменить действие"}, {"QLineEdit", "&Redo", "&Повторить действие"},
    {"QLineEdit", "Cu&t", "&Вырезать"},           {"QLineEdit", "&Copy", "&Копировать"},
    {"QLineEdit", "&Paste", "В&ставить"},         {"QLineEdit", "Delete", "Удалить"},
    {"QLineEdit", "Select All", "Выделить всё"},
};

} // namespace

QString OwnRussianTexts::translate(const char* context, const char* sourceText,
                                   const char* /*disambiguation*/, int /*n*/) const {
    if (context == nullptr || sourceText == nullptr)
        return {};
    for (const OwnText& text : OwnTexts)
        if (std::strcmp(text.Context, context) == 0 && std::strcmp(text.Source, sourceText) == 0)
            return QString::fromUtf8(text.Russian);
    return {};
}

// Qt asks the translator installed last first: its own catalogue, then ours.
RussianTexts::RussianTexts(const QString& qtCatalogueFolder) {
    QCoreApplication::installTranslator(&Own);
    QtCatalogueLoaded = QtCatalogue.load(QStringLiteral("qtbase_ru"), qtCatalogueFolder);
    if (QtCatalogueLoaded)
        QCoreApplication::installTranslator(&QtCatalogue);
}

QString RussianTexts::QtCatalogueFolder() {
    return QLibraryInfo::path(QLibraryInfo::TranslationsPath);
}

} // namespace merniks::qt
