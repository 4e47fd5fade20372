#pragma once

#include <QString>
#include <QTranslator>

namespace merniks::qt {

// Texts of Qt's own widgets that the program shows, in Qt's Russian wording, for where Qt's
// catalogue has none of its own (not installed, or without the text).
class OwnRussianTexts final : public QTranslator {
public:
    using QTranslator::QTranslator;
    QString translate(const char* context, const char* sourceText, const char* disambiguation,
                      int n) const override;
    bool isEmpty() const override { return false; }
};

// The program speaks Russian whatever the locale: while this lives, Qt's widgets (the edit
// fields' context menu) take their texts from Qt's Russian catalogue, then from ours.
class RussianTexts {
public:
    explicit RussianTexts(const QString& qtCatalogueFolder = QtCatalogueFolder());
    RussianTexts(const RussianTexts&) = delete;
    RussianTexts& operator=(const RussianTexts&) = delete;

    static QString QtCatalogueFolder();
    bool HasQtCatalogue() const { return QtCatalogueLoaded; }

private:
    OwnRussianTexts Own;
    QTranslator QtCatalogue;
    bool QtCatalogueLoaded = false;
};

} // namespace merniks::qt
