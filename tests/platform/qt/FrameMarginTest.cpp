// Without the form's own font a wider one stands in, and the frame grows to hold the form: the
// frame keeps the template's margins beyond the controls on both sides (6 units right of
// «Изменить», 15 below «Посчитать»).
// Its own program: the font set is chosen before the first font is looked up in the process.

#include "QtTestApplication.h"
#include "platform/Backend.h"
#include "platform/DialogUnits.h"
#include "platform/qt/QtDialog.h"
#include "resources/ControlIds.h"
#include "resources/ProgramResources.h"

#include <QFile>
#include <QFontInfo>
#include <QMainWindow>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace merniks {
namespace {

// The system's fonts but Liberation Sans and its metric twin, for as long as the test lives.
class FontsWithoutLiberation {
public:
    FontsWithoutLiberation() {
        QFile file(Folder.filePath(QStringLiteral("fonts.conf")));
        if (!file.open(QIODevice::WriteOnly))
            return;
        file.write(R"(<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "fonts.dtd">
<fontconfig>
  <include ignore_missing="yes">/etc/fonts/fonts.conf</include>
  <selectfont>
    <rejectfont>
      <pattern><patelt name="family"><string>Liberation Sans</string></patelt></pattern>
      <pattern><patelt name="family"><string>Arimo</string></patelt></pattern>
    </rejectfont>
  </selectfont>
</fontconfig>
)");
        qputenv("FONTCONFIG_FILE", file.fileName().toLocal8Bit());
    }
    ~FontsWithoutLiberation() { qunsetenv("FONTCONFIG_FILE"); }
    FontsWithoutLiberation(const FontsWithoutLiberation&) = delete;
    FontsWithoutLiberation& operator=(const FontsWithoutLiberation&) = delete;

private:
    QTemporaryDir Folder;
};

class FrameMargin : public ::testing::Test {
protected:
    FontsWithoutLiberation Fonts;
    TestApplication<> App{"frame-margin-test"};
    std::unique_ptr<Backend> TheBackend = CreateBackend(ProgramResources());
    NoEvents Events;
};

TEST_F(FrameMargin, AFrameGrownForAWiderFontKeepsTheTemplatesMargins) {
    const ResourceModule& resources = ProgramResources();
    const DialogTemplate& dialog = *resources.FindDialog(MainWindowTemplate);
    FrameAttributes attributes;
    attributes.Title = "frame";
    attributes.Width = 440;
    attributes.Height = 390;
    attributes.Buttons = FrameButtons::MinimizeOnly;
    attributes.Menu = resources.FindMenu(MainMenu);
    const std::unique_ptr<FramePeer> frame = TheBackend->CreateFrame(Events, attributes);
    const std::unique_ptr<DialogPeer> form = frame->CreateClient(Events, dialog);
    form->Show();
    frame->Show();
    QMainWindow* window = MainFrame();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));

    auto* peer = static_cast<qt::QtDialogPeer*>(form.get());
    QWidget* client = peer->Window();
    const std::string family = QFontInfo(client->font()).family().toStdString();
    ASSERT_NE(family, "Liberation Sans") << "the font set still has it";
    const BaseUnits units = peer->Units();
    ASSERT_GT(units.X, 6) << family << " is no wider than the form's own font: nothing grows";

    QWidget* change = ChildControl(client, IdChangeRatesButton);
    ASSERT_NE(change, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->width() > 440; })) << "the frame grew";
    // The client area is the frame's inside: the form fills it.
    const int rightMargin = client->width() - (change->geometry().right() + 1);
    EXPECT_EQ(rightMargin, ToPixels(units, 0, 0, 6, 0).Width)
        << family << " at " << units.X << " x " << units.Y;
    const QWidget* calculate = ChildControl(client, IdCalculateButton);
    ASSERT_NE(calculate, nullptr);
    EXPECT_GE(client->height() - (calculate->geometry().bottom() + 1),
              ToPixels(units, 0, 0, 0, 15).Height)
        << "the bottom keeps its margin below «Посчитать» as the right one does";
    frame->Destroy();
}

} // namespace
} // namespace merniks
