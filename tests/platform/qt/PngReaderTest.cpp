// The styles' PNG pictures are read by Qt's own PNG support through our plugin, and drawing the
// form with its menu bar loads no image-format plugin.

#include "QtTestApplication.h"
#include "platform/qt/QtDialog.h"
#include "resources/ControlIds.h"
#include "resources/ProgramResources.h"

#include <QApplication>
#include <QImage>
#include <QImageReader>
#include <QMainWindow>
#include <QMenuBar>
#include <QtPlugin>

#include <gtest/gtest.h>

#include <fstream>
#include <string>

Q_IMPORT_PLUGIN(PngReaderPlugin)

namespace merniks {
namespace {

// Image-format plugins mapped into this process.
std::string LoadedImagePlugins() {
    std::ifstream maps("/proc/self/maps");
    std::string loaded;
    for (std::string line; std::getline(maps, line);)
        if (line.find("/imageformats/") != std::string::npos)
            loaded += line.substr(line.find('/')) + "\n";
    return loaded;
}

QImage ReadBuiltIn(const QString& path) {
    QImageReader reader(path, "png");
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

class PngReader : public ::testing::Test {
protected:
    TestApplication<> App{"png-reader-test"};
};

TEST_F(PngReader, ReadsWhatQtsOwnReaderReads) {
    // A style's picture from Qt's resources, and a file on disk: the program's own icon.
    for (const QString& path : {QStringLiteral(":/qt-project.org/styles/commonstyle/images/"
                                               "fusion_groupbox.png"),
                                QStringLiteral(MERNIKS_ICON_PNG)}) {
        SCOPED_TRACE(path.toStdString());
        const QImage expected = ReadBuiltIn(path);
        ASSERT_FALSE(expected.isNull());
        QImageReader reader(path);
        EXPECT_EQ(reader.format(), "png");
        EXPECT_EQ(reader.size(), expected.size());
        EXPECT_EQ(reader.read(), expected) << "read after its size was asked";
        EXPECT_EQ(QImage(path), expected);
    }
    EXPECT_EQ(LoadedImagePlugins(), "");
}

TEST_F(PngReader, DrawingTheFormAndItsMenuBarLoadsNoImagePlugin) {
    QMainWindow frame;
    frame.menuBar()->addAction(QStringLiteral("&О программе"));
    auto* window = new qt::DialogWindow(&frame, Qt::Widget);
    NoEvents events;
    qt::QtDialogPeer peer(events, *ProgramResources().FindDialog(MainWindowTemplate), window);
    frame.setCentralWidget(window);
    frame.resize(440, 390);
    frame.show();
    const QImage drawn = frame.grab().toImage();
    ASSERT_FALSE(drawn.isNull());
    EXPECT_EQ(LoadedImagePlugins(), "");
}

} // namespace
} // namespace merniks
