// The form shows the state of its controls: locked rate fields are greyed, the flat button has a
// frame and a focus cue, and the menu bar and message boxes use the form's dialog font.

#include "QtTestApplication.h"
#include "platform/Backend.h"
#include "platform/qt/QtDialog.h"
#include "resources/ControlIds.h"
#include "resources/ProgramResources.h"

#include <QApplication>
#include <QImage>
#include <QMainWindow>
#include <QMenuBar>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace merniks {
namespace {

QColor PixelAt(QWidget* widget, QPoint at) {
    return widget->grab().toImage().pixelColor(at);
}

class Looks : public ::testing::Test {
protected:
    TestApplication<> App{"looks-test"};
    NoEvents Events;
};

TEST_F(Looks, ALockedRateFieldIsGreyedAndAnOpenOneIsNot) {
    ShownForm form;
    qt::DialogWindow* window = form.Window;
    QWidget* field = ChildControl(window, IdVatRateEdit);
    ASSERT_NE(field, nullptr);
    // Right of any text, inside the field's frame.
    const QPoint inside(field->width() - 4, field->height() / 2);
    const QColor background = window->palette().color(QPalette::Window);
    form.Peer.Control(IdVatRateEdit)->SetReadOnly(true);
    EXPECT_EQ(PixelAt(field, inside), background);
    form.Peer.Control(IdVatRateEdit)->SetReadOnly(false);
    EXPECT_EQ(PixelAt(field, inside), window->palette().color(QPalette::Base));
    EXPECT_NE(PixelAt(field, inside), background);
}

TEST_F(Looks, TheFlatButtonHasAFrameAndShowsTheFocus) {
    ShownForm form;
    qt::DialogWindow* window = form.Window;
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    QWidget* button = ChildControl(window, IdChangeRatesButton);
    ASSERT_NE(button, nullptr);
    const QImage plain = button->grab().toImage();
    const QColor edge = plain.pixelColor(0, button->height() / 2);
    const QColor face = plain.pixelColor(3, button->height() / 2);
    EXPECT_NE(edge, face) << "a frame around the button";
    EXPECT_EQ(edge, plain.pixelColor(button->width() / 2, 0));
    button->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(button->hasFocus());
    EXPECT_NE(button->grab().toImage(), plain) << "the focus shows";
}

TEST_F(Looks, AGroupBoxTitleSitsInTheTopEdgeOfAFrameOnTheDialogBackground) {
    ShownForm form;
    qt::DialogWindow* window = form.Window;
    QWidget* group = ChildControl(window, IdDirectGroup);
    ASSERT_NE(group, nullptr);
    const QImage picture = group->grab().toImage();
    const QColor background = window->palette().color(QPalette::Window);
    EXPECT_EQ(picture.pixelColor(group->width() / 2, group->height() / 2), background)
        << "no panel inside the frame";
    // The row of the frame's top edge: a line right of the title, and the title's text on it.
    const int edge = QFontMetrics(group->font()).height() / 2;
    EXPECT_NE(picture.pixelColor(group->width() - 10, edge), background);
    bool textOnTheEdge = false;
    for (int x = 0; x < group->width() / 2 && !textOnTheEdge; ++x)
        for (int y = edge - 1; y <= edge + 1; ++y)
            textOnTheEdge = textOnTheEdge || qGray(picture.pixel(x, y)) < 80; // dark text
    EXPECT_TRUE(textOnTheEdge);
}

TEST_F(Looks, TheMenuBarAndTheMessageBoxUseTheFormsFont) {
    const std::unique_ptr<Backend> backend = CreateBackend();
    const ResourceModule& resources = ProgramResources();
    FrameAttributes attributes;
    attributes.Title = "frame";
    attributes.Menu = resources.FindMenu(MainMenu);
    const std::unique_ptr<FramePeer> frame = backend->CreateFrame(Events, attributes);
    const std::unique_ptr<DialogPeer> form =
        frame->CreateClient(Events, *resources.FindDialog(MainWindowTemplate));
    form->Show();
    frame->Show();
    const QFont dialogFont = static_cast<qt::QtDialogPeer*>(form.get())->Window()->font();
    QMainWindow* window = MainFrame();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->menuBar()->font(), dialogFont);

    QFont boxFont;
    QTimer::singleShot(0, [&] {
        if (QWidget* box = QApplication::activeModalWidget()) {
            boxFont = box->font();
            box->close();
        }
    });
    backend->MessageBox(form.get(), "text", "Error", MessageBoxIcon::Error);
    EXPECT_EQ(boxFont, dialogFont);
    frame->Destroy();
}

} // namespace
} // namespace merniks
