// The window icon offers every side of the program icon, so a large title bar or task switcher
// shows one drawn for its size instead of a small one scaled up.

#include "platform/qt/QtIcon.h"
#include "resources/ControlIds.h"
#include "resources/ProgramResources.h"

#include <QGuiApplication>
#include <QPixmap>

#include <gtest/gtest.h>

#include <algorithm>

namespace merniks {
namespace {

TEST(WindowIcon, OffersEachSideUpToTheLargestAsDrawn) {
    char name[] = "window-icon-test";
    char* args[] = {name, nullptr};
    int count = 1;
    QGuiApplication app(count, args);
    const IconTemplate& art = *ProgramResources().FindIcon(MainIcon);
    const QIcon icon = qt::ToIcon(art);

    QList<QSize> sides = icon.availableSizes();
    std::sort(sides.begin(), sides.end(), [](QSize a, QSize b) { return a.width() < b.width(); });
    const QList<QSize> expected{{16, 16}, {22, 22}, {24, 24}, {32, 32}, {48, 48}, {64, 64}};
    EXPECT_EQ(sides, expected);

    for (int side : art.DrawnSides) {
        if (side > qt::LargestWindowIconSide)
            continue;
        SCOPED_TRACE(::testing::Message() << "side " << side);
        const QImage shown =
            icon.pixmap(QSize(side, side)).toImage().convertToFormat(QImage::Format_ARGB32);
        EXPECT_EQ(shown, qt::ToImage(art.Draw(side)));
    }
    const QImage small =
        icon.pixmap(QSize(32, 32)).toImage().convertToFormat(QImage::Format_ARGB32);
    EXPECT_EQ(small, qt::ToImage(art.Images.front()));
}

} // namespace
} // namespace merniks
