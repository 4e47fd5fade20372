// The main window takes its first size once: a maximised window or one the user has sized keeps
// the size it was given.

#include "QtTestApplication.h"
#include "platform/Backend.h"
#include "platform/qt/QtDialog.h"
#include "platform/robot/Waiting.h"
#include "resources/ControlIds.h"
#include "resources/ProgramResources.h"

#include <QApplication>
#include <QMainWindow>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

#include <chrono>

namespace merniks {
namespace {

// Lets the events run until cond() holds, within the robot's step limit; true if it did.
template <class Condition> bool Eventually(Condition cond) {
    using std::chrono::milliseconds;
    return QTest::qWaitFor(cond, static_cast<int>(milliseconds(RobotStepLimit()).count()));
}

// Whether the window's frame is drawn: offscreen nothing draws one; elsewhere the window manager
// or compositor has once the margins are known, and only then is the window's size its own.
bool Decorated(const QWidget& window) {
    return QGuiApplication::platformName() == QLatin1String("offscreen") ||
           (window.windowHandle() != nullptr && !window.windowHandle()->frameMargins().isNull());
}

// The program's frame with the form as its client, shown and decorated.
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
        ASSERT_TRUE(Eventually([&] { return Decorated(*Window); }));
    }

    const TestApplication<> App{"frame-size-test"};
    const std::unique_ptr<Backend> TheBackend = CreateBackend(ProgramResources());
    const ResourceModule& Resources = ProgramResources();
    NoEvents Events;
    std::unique_ptr<FramePeer> Frame;
    std::unique_ptr<DialogPeer> Form;
    QMainWindow* Window = nullptr;
};

// A window that may be maximised: one that may not takes every maximise back (the window-state
// test under the window managers).
TEST_F(FrameSize, AMaximisedOrUserSizedWindowKeepsTheSizeItWasGiven) {
    FrameAttributes attributes;
    attributes.Buttons = FrameButtons::MinimizeAndMaximize;
    attributes.Menu = Resources.FindMenu(MainMenu);
    ASSERT_NO_FATAL_FAILURE(ShowFrame(attributes));
    const QSize first = Window->size();

    Window->showMaximized();
    ASSERT_TRUE(Eventually([&] { return Window->isMaximized() && Window->size() != first; }))
        << "the window did not take a maximised size";
    Window->showNormal();
    ASSERT_TRUE(Eventually([&] { return !Window->isMaximized() && Window->size() == first; }))
        << "the window did not come back to its first size";

    const QSize dragged = first + QSize(37, 23);
    Window->resize(dragged);
    // Once the window system has the new size, the events about it have run.
    EXPECT_TRUE(Eventually([&] { return Window->windowHandle()->geometry().size() == dragged; }));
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
    ASSERT_TRUE(Eventually([&] { return Decorated(*box); }));
    ASSERT_NE(box->windowHandle(), nullptr);
    EXPECT_EQ(box->windowHandle()->transientParent(), Window->windowHandle());
    EXPECT_FALSE(box->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_FALSE(box->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    // Where windows have positions, the box's client area is at its template position in the
    // form's client area.
    if (QGuiApplication::platformName() != QLatin1String("wayland")) {
        const qt::BaseUnits units = static_cast<qt::QtDialogPeer*>(Form.get())->Units();
        const QWidget* formWindow = static_cast<qt::QtDialogPeer*>(Form.get())->Window();
        const QPoint expected = formWindow->mapToGlobal(qt::ToQRect(units, 98, 27, 0, 0).topLeft());
        Eventually([&] { return box->geometry().topLeft() == expected; });
        EXPECT_EQ(box->geometry().topLeft(), expected);
    }
    // Under Wayland the title bar Qt draws offers maximise whatever the hints: the box takes the
    // maximised size and then its own again. Elsewhere its size is fixed.
    const QSize size = box->size();
    box->setWindowState(Qt::WindowMaximized);
    if (QGuiApplication::platformName() == QLatin1String("wayland")) {
        EXPECT_TRUE(Eventually([&] { return box->size() != size; })) << "no maximised size";
    }
    box->setWindowState(Qt::WindowNoState);
    Eventually([&] { return box->size() == size; });
    EXPECT_EQ(box->size(), size);
    about->Destroy();
    Frame->Destroy();
}

} // namespace
} // namespace merniks
