/*
 * Translates Qt's built-in texts: the qtbase_ru catalogue answers first, and a small table of
 * line-edit menu words, looked up in the program's resource module, fills in what it lacks.
 */
#include "platform/qt/RussianTexts.h"
#include "platform/LayerTexts.h"
#include "platform/qt/QtText.h"

#include <QCoreApplication>
#include <QLibraryInfo>

#include <cstring>

namespace merniks::qt {

namespace {

struct OwnText {
    const char* Context;
    const char* Source;
    LayerText Text;
};

// The line edit's context menu: Qt's words, and the program's own for them.
constexpr OwnText OwnTexts[] = {
    {"QLineEdit", "&Undo", EditUndoText},
    {"QLineEdit", "&Redo", EditRedoText},
    {"QLineEdit", "Cu&t", EditCutText},
    {"QLineEdit", "&Copy", EditCopyText},
    {"QLineEdit", "&Paste", EditPasteText},
    {"QLineEdit", "Delete", EditDeleteText},
    {"QLineEdit", "Select All", EditSelectAllText},
};

} // namespace

QString OwnRussianTexts::translate(const char* context, const char* sourceText,
                                   const char* /*disambiguation*/, int /*n*/) const {
    if (context == nullptr || sourceText == nullptr)
        return {};
    // The match is exact, ampersand included: "&Copy" under QLineEdit is found, "Copy" is not.
    for (const OwnText& text : OwnTexts)
        if (std::strcmp(text.Context, context) == 0 && std::strcmp(text.Source, sourceText) == 0)
            return ToQString(Module.FindString(text.Text));
    // A null string tells Qt to ask the next translator and, after the last, to show the source
    // text.
    return {};
}

// Qt asks the translator installed last first: its own catalogue, then ours.
RussianTexts::RussianTexts(const ResourceModule& module, const QString& qtCatalogueFolder)
    : Own(module) {
    // The application object must exist by now, or Qt refuses the translator.
    QCoreApplication::installTranslator(&Own);
    QtCatalogueLoaded = QtCatalogue.load(QStringLiteral("qtbase_ru"), qtCatalogueFolder);
    // If the catalogue fails to load, the table above still answers for its own entries.
    if (QtCatalogueLoaded)
        QCoreApplication::installTranslator(&QtCatalogue);
}

QString RussianTexts::QtCatalogueFolder() {
    return QLibraryInfo::path(QLibraryInfo::TranslationsPath);
}

} // namespace merniks::qt
