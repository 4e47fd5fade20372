// The menu bar shows where the keyboard is: a lone Alt highlights its first item as F10 does,
// and an item chosen with Alt and its letter leaves no highlight while the box it opened is up.

#include "QtTestApplication.h"
#include "checks/MenuKeySequences.h"
#include "platform/Backend.h"
#include "platform/MenuBarKeys.h"
#include "platform/qt/QtDialog.h"
#include "resources/ControlIds.h"
#include "resources/ProgramResources.h"

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace merniks {
namespace {

// Opens the About box on its command and runs `WhileOpen` inside it before ending it.
class AboutOnCommand final : public WindowEvents {
public:
    AboutOnCommand(Backend& backend, const DialogTemplate& about)
        : TheBackend(backend), About(about) {}

    void OnCommand(int id) override {
        if (id != CommandAbout)
            return;
        NoEvents boxEvents;
        const std::unique_ptr<DialogPeer> box =
            TheBackend.CreateModalDialog(boxEvents, About, Owner);
        QTimer::singleShot(0, [this, peer = box.get()] {
            Opened = QApplication::activeModalWidget() != nullptr;
            if (WhileOpen)
                WhileOpen();
            peer->EndModal(IdAboutOk);
        });
        box->RunModal();
        box->Destroy();
    }
    void OnCloseRequest() override {}

    DialogPeer* Owner = nullptr;
    std::function<void()> WhileOpen;
    bool Opened = false;

private:
    Backend& TheBackend;
    const DialogTemplate& About;
};

// A key as the platform delivers it to the window: shortcut override first, then the press. As
// on X11, a modifier's own press does not carry it yet and its release does.
void Press(QWindow* window, int key, Qt::KeyboardModifiers modifiers, const QString& text = {}) {
    QTest::simulateEvent(window, true, key, modifiers, text, false);
}
void Release(QWindow* window, int key, Qt::KeyboardModifiers modifiers, const QString& text = {}) {
    QTest::simulateEvent(window, false, key, modifiers, text, false);
}

class MenuBarByKeyboard : public ::testing::Test {
protected:
    void SetUp() override {
        FrameAttributes attributes;
        attributes.Title = "frame";
        attributes.Menu = Resources.FindMenu(MainMenu);
        Frame = TheBackend->CreateFrame(Events, attributes);
        Form = Frame->CreateClient(Events, *Resources.FindDialog(MainWindowTemplate));
        Events.Owner = Form.get();
        Form->Show();
        Frame->Show();
        Window = MainFrame();
        ASSERT_NE(Window, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowActive(Window));
        Bar = Window->menuBar();
        QWidget* field =
            ChildControl(static_cast<qt::QtDialogPeer*>(Form.get())->Window(), IdAmountEdit);
        ASSERT_NE(field, nullptr);
        field->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(QTest::qWaitFor([field] { return field->hasFocus(); }));
        Plain = BarPicture();
    }
    void TearDown() override {
        if (Frame != nullptr)
            Frame->Destroy();
    }

    QImage BarPicture() const { return Bar->grab().toImage(); }
    QWidget* Control(int id) const {
        return ChildControl(static_cast<qt::QtDialogPeer*>(Form.get())->Window(), id);
    }
    void Key(int key, const QString& text = {}) const {
        Press(Window->windowHandle(), key, Qt::NoModifier, text);
        Release(Window->windowHandle(), key, Qt::NoModifier, text);
    }
    void LoneAlt() const {
        Press(Window->windowHandle(), Qt::Key_Alt, Qt::NoModifier);
        Release(Window->windowHandle(), Qt::Key_Alt, Qt::AltModifier);
    }

    const TestApplication<> App{"menu-bar-test"};
    const std::unique_ptr<Backend> TheBackend = CreateBackend(ProgramResources());
    const ResourceModule& Resources = ProgramResources();
    AboutOnCommand Events{*TheBackend, *Resources.FindDialog(AboutTemplate)};
    std::unique_ptr<FramePeer> Frame;
    std::unique_ptr<DialogPeer> Form;
    QMainWindow* Window = nullptr;
    QMenuBar* Bar = nullptr;
    QImage Plain;
};

TEST_F(MenuBarByKeyboard, ALoneAltHighlightsTheFirstItemAsF10Does) {
    QWindow* window = Window->windowHandle();
    Press(window, Qt::Key_F10, Qt::NoModifier);
    Release(window, Qt::Key_F10, Qt::NoModifier);
    ASSERT_TRUE(QTest::qWaitFor([this] { return Bar->hasFocus(); }));
    const QImage afterF10 = BarPicture();
    ASSERT_TRUE(afterF10 != Plain) << "F10 highlights an item";
    Press(window, Qt::Key_Escape, Qt::NoModifier);
    Release(window, Qt::Key_Escape, Qt::NoModifier);
    ASSERT_TRUE(QTest::qWaitFor([this] { return !Bar->hasFocus(); }));
    ASSERT_TRUE(BarPicture() == Plain);

    Press(window, Qt::Key_Alt, Qt::NoModifier);
    Release(window, Qt::Key_Alt, Qt::AltModifier);
    ASSERT_TRUE(QTest::qWaitFor([this] { return Bar->hasFocus(); })) << "Alt enters the bar";
    EXPECT_TRUE(BarPicture() == afterF10) << "the first item is highlighted, as after F10";

    // The item the user now sees is the one Enter chooses.
    Press(window, Qt::Key_Return, Qt::NoModifier);
    Release(window, Qt::Key_Return, Qt::NoModifier);
    EXPECT_TRUE(Events.Opened) << "Enter chose «О программе»";
}

TEST_F(MenuBarByKeyboard, AClickIntoTheFormAfterALoneAltLeavesTheBarAsItWas) {
    QWindow* window = Window->windowHandle();
    const auto loneAlt = [window] {
        Press(window, Qt::Key_Alt, Qt::NoModifier);
        Release(window, Qt::Key_Alt, Qt::AltModifier);
    };
    loneAlt();
    ASSERT_TRUE(QTest::qWaitFor([this] { return Bar->hasFocus(); }));
    const QImage highlighted = BarPicture();
    ASSERT_TRUE(highlighted != Plain);

    QWidget* check = ChildControl(static_cast<qt::QtDialogPeer*>(Form.get())->Window(), IdVatCheck);
    ASSERT_NE(check, nullptr);
    QTest::mouseClick(check, Qt::LeftButton, Qt::NoModifier, QPoint(6, check->height() / 2));
    ASSERT_TRUE(QTest::qWaitFor([check] { return check->hasFocus(); })) << "the click's focus";
    EXPECT_TRUE(QTest::qWaitFor([this] { return BarPicture() == Plain; })) << "no highlight left";
    // The bar's keyboard mode ended with it: the next lone Alt enters it again.
    loneAlt();
    ASSERT_TRUE(QTest::qWaitFor([this] { return Bar->hasFocus(); })) << "Alt enters the bar again";
    EXPECT_TRUE(BarPicture() == highlighted);
}

TEST_F(MenuBarByKeyboard, AltAndTheLetterLeaveNoHighlightWhileTheBoxIsOpen) {
    QImage whileOpen;
    Events.WhileOpen = [this, &whileOpen] { whileOpen = BarPicture(); };
    QWindow* window = Window->windowHandle();
    // «О» in the Russian group, as the layout reports it with Alt held.
    const int letter = 0x41E;
    Press(window, Qt::Key_Alt, Qt::NoModifier);
    Press(window, letter, Qt::AltModifier, QStringLiteral("о"));
    Release(window, letter, Qt::AltModifier, QStringLiteral("о"));
    Release(window, Qt::Key_Alt, Qt::AltModifier);
    ASSERT_TRUE(Events.Opened) << "Alt+О opens «О программе»";
    EXPECT_TRUE(whileOpen == Plain) << "no item is highlighted while the box is open";
    EXPECT_TRUE(QTest::qWaitFor([this] { return BarPicture() == Plain; }))
        << "nor once it is closed";
}

// The layer's table carried out with real keys and clicks: after every pair and triple of a lone
// Alt, F10, Escape, a letter, an arrow and a click, the bar has the keyboard exactly when the
// layer says so, with its item highlighted, or else the control that had the focus has it back.
TEST_F(MenuBarByKeyboard, EveryPairAndTripleIsCarriedOutAsTheLayerDecides) {
    QWidget* field = Control(IdAmountEdit);
    QWidget* check = Control(IdVatCheck);
    const MenuTemplate& menu = *Resources.FindMenu(MainMenu);
    const auto send = [&](MenuKey key) {
        switch (key) {
        case MenuKey::LoneAlt:
            LoneAlt();
            break;
        case MenuKey::F10:
            Key(Qt::Key_F10);
            break;
        case MenuKey::Escape:
            Key(Qt::Key_Escape);
            break;
        case MenuKey::Letter:
            Key(Qt::Key_X, QStringLiteral("x"));
            break;
        case MenuKey::Right:
            Key(Qt::Key_Right);
            break;
        default:
            QTest::mouseClick(check, Qt::LeftButton, Qt::NoModifier,
                              QPoint(6, check->height() / 2));
            break;
        }
    };
    for (const std::vector<MenuKey>& sequence : test::PairsAndTriples()) {
        SCOPED_TRACE(test::SequenceName(sequence));
        field->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(field->hasFocus());
        MenuBarKeys layer(menu);
        QWidget* expected = field;
        QWidget* noted = nullptr;
        for (MenuKey key : sequence) {
            send(key);
            const MenuStep step = layer.Press(key, U'x');
            if (step.Action == MenuAction::Enter) {
                noted = expected;
            } else if (step.Action == MenuAction::Leave) {
                expected = noted;
            } else if (step.Action == MenuAction::Dismiss) {
                expected = check;
            } else if (step.Action == MenuAction::PassOn) {
                // The form's own key or click: where it puts the focus is the form's business.
                expected = QApplication::focusWidget();
                ASSERT_NE(expected, nullptr);
                ASSERT_TRUE(Control(IdAmountEdit)->parentWidget()->isAncestorOf(expected));
            }
            ASSERT_EQ(Bar->hasFocus(), layer.Active());
            if (layer.Active()) {
                ASSERT_EQ(Bar->activeAction(), Bar->actions().at(layer.HighlightedItem()));
            } else {
                ASSERT_EQ(Bar->activeAction(), nullptr);
                ASSERT_EQ(QApplication::focusWidget(), expected);
            }
        }
        if (layer.Active()) {
            Key(Qt::Key_Escape);
            ASSERT_EQ(QApplication::focusWidget(), noted) << "Escape gives the focus back";
            ASSERT_TRUE(BarPicture() == Plain) << "no highlight left";
        }
    }
}

// As reported: a lone Alt, then F10, left the keyboard nowhere and the digits typed were lost.
TEST_F(MenuBarByKeyboard, AfterAloneAltAndF10TheFieldTakesTheDigitsTyped) {
    auto* field = qobject_cast<QLineEdit*>(Control(IdAmountEdit));
    ASSERT_NE(field, nullptr);
    Key(Qt::Key_1, QStringLiteral("1"));
    LoneAlt();
    ASSERT_TRUE(Bar->hasFocus());
    Key(Qt::Key_F10);
    for (int i = 0; i < 4; ++i)
        Key(Qt::Key_8, QStringLiteral("8"));
    EXPECT_EQ(field->text(), QStringLiteral("18888"));
    EXPECT_TRUE(field->hasFocus());
    // And F10 still enters the bar.
    Key(Qt::Key_F10);
    EXPECT_TRUE(Bar->hasFocus());
    EXPECT_TRUE(BarPicture() != Plain);
}

} // namespace
} // namespace merniks
