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

TEST(FrameSize, AMaximisedOrUserSizedWindowKeepsTheSizeItWasGiven) {
    const TestApplication<> app("frame-size-test");
    const std::unique_ptr<Backend> backend = CreateBackend();
    const ResourceModule& resources = ProgramResources();
    NoEvents events;
    FrameAttributes attributes;
    attributes.Title = "frame";
    attributes.Width = 440;
    attributes.Height = 390;
    attributes.Buttons = FrameButtons::MinimizeOnly;
    attributes.Menu = resources.FindMenu(MainMenu);
    const std::unique_ptr<FramePeer> frame = backend->CreateFrame(events, attributes);
    const std::unique_ptr<DialogPeer> form =
        frame->CreateClient(events, *resources.FindDialog(MainWindowTemplate));
    form->Show();
    frame->Show();
    QMainWindow* window = MainFrame();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    QTest::qWait(200);
    const QSize first = window->size();

    window->showMaximized();
    QTest::qWait(500);
    if (window->isMaximized()) { // where the platform maximises at all
        EXPECT_NE(window->size(), first) << "the maximised size was taken back";
    }
    window->showNormal();
    QTest::qWait(300);

    const QSize dragged = first + QSize(37, 23);
    window->resize(dragged);
    QTest::qWait(300);
    EXPECT_EQ(window->size(), dragged) << "a resize after the first show is the user's";
    frame->Destroy();
}

TEST(FrameSize, TheAboutBoxSitsOverTheFormAndSurvivesAMaximise) {
    const TestApplication<> app("frame-size-test");
    const std::unique_ptr<Backend> backend = CreateBackend();
    const ResourceModule& resources = ProgramResources();
    NoEvents events;
    FrameAttributes attributes;
    attributes.Title = "frame";
    attributes.Width = 440;
    attributes.Height = 390;
    const std::unique_ptr<FramePeer> frame = backend->CreateFrame(events, attributes);
    const std::unique_ptr<DialogPeer> form =
        frame->CreateClient(events, *resources.FindDialog(MainWindowTemplate));
    form->Show();
    frame->Show();
    QMainWindow* window = MainFrame();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    QTest::qWait(200);

    const std::unique_ptr<DialogPeer> about =
        backend->CreateModalDialog(events, *resources.FindDialog(AboutTemplate), form.get());
    QWidget* box = static_cast<qt::QtDialogPeer*>(about.get())->Window();
    about->Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(box));
    QTest::qWait(200);
    ASSERT_NE(box->windowHandle(), nullptr);
    EXPECT_EQ(box->windowHandle()->transientParent(), window->windowHandle());
    EXPECT_FALSE(box->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_FALSE(box->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    // Where windows have positions, the box's client area is at its template position in the
    // form's client area.
    if (QGuiApplication::platformName() != QLatin1String("wayland")) {
        const qt::BaseUnits units = static_cast<qt::QtDialogPeer*>(form.get())->Units();
        const QWidget* formWindow = static_cast<qt::QtDialogPeer*>(form.get())->Window();
        EXPECT_EQ(box->geometry().topLeft(),
                  formWindow->mapToGlobal(qt::ToPixels(units, 98, 27, 0, 0).topLeft()));
    }
    // Where its title bar offers maximise all the same, the program lives on.
    const QSize size = box->size();
    box->setWindowState(Qt::WindowMaximized);
    QTest::qWait(500);
    box->setWindowState(Qt::WindowNoState);
    QTest::qWait(500);
    EXPECT_EQ(box->size(), size);
    about->Destroy();
    frame->Destroy();
}

} // namespace
} // namespace merniks
