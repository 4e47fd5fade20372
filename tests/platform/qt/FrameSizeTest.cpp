// The main window takes its first size once: a maximised window or one the user has sized keeps
// the size it was given.

#include "QtTestApplication.h"
#include "platform/Backend.h"
#include "platform/qt/QtDialog.h"
#include "resources/ControlIds.h"
#include "resources/ProgramResources.h"

#include <QApplication>
#include <QMainWindow>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

namespace merniks {
namespace {

// The program's frame with the form as its client, shown and given time to settle.
class FrameSize : public ::testing::Test {
protected:
    void ShowFrame(FrameAttributes attributes) {
        attributes.Title = "frame";
        attributes.Width = 440;
        attributes.Height = 390;
        Frame = TheBackend->CreateFrame(Events, attributes);
        Form = Frame->CreateClient(Events, *Resources.FindDialog(MainWindowTemplate));
        Form->Show();
        Frame->Show();
        Window = MainFrame();
        ASSERT_NE(Window, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Window));
        QTest::qWait(200);
    }

    const TestApplication<> App{"frame-size-test"};
    const std::unique_ptr<Backend> TheBackend = CreateBackend();
    const ResourceModule& Resources = ProgramResources();
    NoEvents Events;
    std::unique_ptr<FramePeer> Frame;
    std::unique_ptr<DialogPeer> Form;
    QMainWindow* Window = nullptr;
};

TEST_F(FrameSize, AMaximisedOrUserSizedWindowKeepsTheSizeItWasGiven) {
    FrameAttributes attributes;
    attributes.Buttons = FrameButtons::MinimizeOnly;
    attributes.Menu = Resources.FindMenu(MainMenu);
    ASSERT_NO_FATAL_FAILURE(ShowFrame(attributes));
    const QSize first = Window->size();

    Window->showMaximized();
    QTest::qWait(500);
    if (Window->isMaximized()) { // where the platform maximises at all
        EXPECT_NE(Window->size(), first) << "the maximised size was taken back";
    }
    Window->showNormal();
    QTest::qWait(300);

    const QSize dragged = first + QSize(37, 23);
    Window->resize(dragged);
    QTest::qWait(300);
    EXPECT_EQ(Window->size(), dragged) << "a resize after the first show is the user's";
    Frame->Destroy();
}

TEST_F(FrameSize, TheAboutBoxSitsOverTheFormAndSurvivesAMaximise) {
    ASSERT_NO_FATAL_FAILURE(ShowFrame({}));

    const std::unique_ptr<DialogPeer> about =
        TheBackend->CreateModalDialog(Events, *Resources.FindDialog(AboutTemplate), Form.get());
    QWidget* box = static_cast<qt::QtDialogPeer*>(about.get())->Window();
    about->Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(box));
    QTest::qWait(200);
    ASSERT_NE(box->windowHandle(), nullptr);
    EXPECT_EQ(box->windowHandle()->transientParent(), Window->windowHandle());
    EXPECT_FALSE(box->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_FALSE(box->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    // Where windows have positions, the box's client area is at its template position in the
    // form's client area.
    if (QGuiApplication::platformName() != QLatin1String("wayland")) {
        const qt::BaseUnits units = static_cast<qt::QtDialogPeer*>(Form.get())->Units();
        const QWidget* formWindow = static_cast<qt::QtDialogPeer*>(Form.get())->Window();
        EXPECT_EQ(box->geometry().topLeft(),
                  formWindow->mapToGlobal(qt::ToQRect(units, 98, 27, 0, 0).topLeft()));
    }
    // Where its title bar offers maximise all the same, the program lives on.
    const QSize size = box->size();
    box->setWindowState(Qt::WindowMaximized);
    QTest::qWait(500);
    box->setWindowState(Qt::WindowNoState);
    QTest::qWait(500);
    EXPECT_EQ(box->size(), size);
    about->Destroy();
    Frame->Destroy();
}

} // namespace
} // namespace merniks
