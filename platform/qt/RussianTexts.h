#pragma once

#include "platform/ResourceTypes.h"

#include <QString>
#include <QTranslator>

namespace merniks::qt {

// Texts of Qt's own widgets that the program shows, from the module's string table, for where
// Qt's catalogue has none of its own (not installed, or without the text).
class OwnRussianTexts final : public QTranslator {
public:
    explicit OwnRussianTexts(const ResourceModule& module) : Module(module) {}
    QString translate(const char* context, const char* sourceText, const char* disambiguation,
                      int n) const override;
    bool isEmpty() const override { return false; }

private:
    const ResourceModule& Module;
};

// The program speaks Russian whatever the locale: while this lives, Qt's widgets (the edit
// fields' context menu) take their texts from Qt's Russian catalogue, then from the module's.
class RussianTexts {
public:
    explicit RussianTexts(const ResourceModule& module,
                          const QString& qtCatalogueFolder = QtCatalogueFolder());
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
