// The form's edit fields under real key events and the real clipboard: pastes of any length,
// chords, replacements and text set from outside all keep the fields' rules.

#include "QtTestApplication.h"
#include "platform/qt/QtDialog.h"
#include "resources/ControlIds.h"
#include "resources/ProgramResources.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QProcess>
#include <QTest>
#include <QTextBoundaryFinder>
#include <QTimer>

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <ostream>
#include <span>
#include <utility>
#include <vector>

// Failures show the text, not its bytes.
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

namespace merniks {
namespace {

// The form's window on its own, every field editable.
class Form : public ShownForm {
public:
    QLineEdit* Edit(int id) const {
        for (auto* edit : Window->findChildren<QLineEdit*>())
            if (edit->property(qt::ControlIdProperty).toInt() == id)
                return edit;
        ADD_FAILURE() << "no edit " << id;
        return nullptr;
    }

    ControlPeer& Control(int id) { return *Peer.Control(id); }
};

constexpr std::array<int, 3> EditIds{IdAmountEdit, IdVatRateEdit, IdSalesTaxRateEdit};

void Clear(QLineEdit* edit) {
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(edit, Qt::Key_Backspace);
    ASSERT_EQ(edit->text(), QString());
}

void Paste(QLineEdit* edit, const QString& text) {
    QGuiApplication::clipboard()->setText(text);
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
}

// How many of `character` the empty field takes when they are typed one by one.
qsizetype TypedCapacity(QLineEdit* edit, QChar character) {
    Clear(edit);
    for (int i = 0; i < 1000; ++i) {
        const qsizetype before = edit->text().size();
        QTest::keyClicks(edit, QString(character));
        if (edit->text().size() == before)
            break;
    }
    const qsizetype capacity = edit->text().size();
    Clear(edit);
    return capacity;
}

struct Chord {
    Qt::Key key;
    const char16_t* text;
    Qt::KeyboardModifiers modifiers;
};

// Sends each chord with its text to the field, which must still hold `kept` after every one.
void ExpectEachChordLeaves(QLineEdit* edit, std::span<const Chord> chords, const QString& kept) {
    for (const Chord& chord : chords) {
        const QString text = QString::fromUtf16(chord.text);
        QTest::sendKeyEvent(QTest::Click, edit, chord.key, text, chord.modifiers);
        EXPECT_EQ(edit->text(), kept) << "\"" << text.toStdString() << "\" with modifiers 0x"
                                      << std::hex << chord.modifiers.toInt();
    }
}

// A paste of any length keeps what typing keeps: the start that the field's width shows. A
// 1 MB paste used to take hours; it must not hang the field.
TEST(DialogEdit, APasteOfAnyLengthKeepsTheStartThatFits) {
    Form form;
    for (const int id : EditIds) {
        QLineEdit* edit = form.Edit(id);
        const qsizetype fits = TypedCapacity(edit, QLatin1Char('7'));
        SCOPED_TRACE("field " + std::to_string(id) + " takes " + std::to_string(fits) + " digits");
        ASSERT_GT(fits, 0);
        for (const qsizetype length : {fits, fits + 1, qsizetype{40'000}, qsizetype{1'000'000}}) {
            Clear(edit);
            Paste(edit, QString(length, QLatin1Char('7')));
            EXPECT_EQ(edit->text(), QString(std::min(length, fits), QLatin1Char('7')))
                << length << " digits pasted";
        }
        // Into the middle: the start of the insertion that still fits, the rest kept around it.
        Clear(edit);
        QTest::keyClicks(edit, QStringLiteral("12"));
        QTest::keyClick(edit, Qt::Key_Left);
        Paste(edit, QString(100'000, QLatin1Char('7')));
        EXPECT_EQ(edit->text(),
                  QLatin1Char('1') + QString(fits - 2, QLatin1Char('7')) + QLatin1Char('2'));
        EXPECT_EQ(edit->cursorPosition(), fits - 1) << "the caret ends after what was kept";
    }
}

// A middle click pastes the selection the same way, where the platform has one (X11: the test
// runs under Xvfb too).
TEST(DialogEdit, AMiddleClickPasteKeepsTheStartThatFits) {
    if (!QGuiApplication::clipboard()->supportsSelection())
        GTEST_SKIP() << "no selection clipboard on the platform \""
                     << QGuiApplication::platformName().toStdString() << "\"";
    Form form;
    for (const int id : EditIds) {
        QLineEdit* edit = form.Edit(id);
        const qsizetype fits = TypedCapacity(edit, QLatin1Char('7'));
        SCOPED_TRACE("field " + std::to_string(id) + " takes " + std::to_string(fits) + " digits");
        QGuiApplication::clipboard()->setText(QString(1'000'000, QLatin1Char('7')),
                                              QClipboard::Selection);
        QTest::mouseClick(edit, Qt::MiddleButton, Qt::NoModifier, edit->rect().center());
        EXPECT_EQ(edit->text(), QString(fits, QLatin1Char('7')));
    }
}

// Replacing a selection with a text of the same length, or a shorter one, is held to the width
// too: fifteen wide letters in place of fifteen digits do not all fit.
TEST(DialogEdit, AReplacementOfAnyLengthKeepsTheStartThatFits) {
    Form form;
    QLineEdit* edit = form.Edit(IdAmountEdit);
    const qsizetype digits = TypedCapacity(edit, QLatin1Char('0'));
    const qsizetype letters = TypedCapacity(edit, QLatin1Char('W'));
    ASSERT_LT(letters, digits) << "the test needs letters wider than digits";
    for (const qsizetype length : {digits, letters + 1}) {
        Clear(edit);
        QTest::keyClicks(edit, QString(digits, QLatin1Char('0')));
        ASSERT_EQ(edit->text().size(), digits);
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        Paste(edit, QString(length, QLatin1Char('W')));
        EXPECT_EQ(edit->text(), QString(letters, QLatin1Char('W')))
            << length << " letters pasted over " << digits << " digits";
    }
}

// A rate field refuses every non-digit typed as text, whatever the modifiers; digits, the
// clipboard's chords and the editing keys still work.
TEST(DialogEdit, ARateFieldRefusesNonDigitsUnderAnyModifiers) {
    const Chord refused[]{
        {Qt::Key_Q, u"q", Qt::NoModifier},
        {Qt::Key_Q, u"q", Qt::AltModifier},
        {Qt::Key_Q, u"q", Qt::MetaModifier},
        {Qt::Key_Q, u"q", Qt::ControlModifier | Qt::AltModifier},
        {Qt::Key_Period, u".", Qt::AltModifier},
        {Qt::Key_Minus, u"-", Qt::AltModifier},
        {Qt::Key_Minus, u"-", Qt::KeypadModifier | Qt::AltModifier},
        {Qt::Key_X, u"X", Qt::ShiftModifier | Qt::AltModifier},
        {static_cast<Qt::Key>(0x41E), u"о", Qt::AltModifier},
        {Qt::Key_J, u"о", Qt::AltModifier | Qt::MetaModifier},
        {Qt::Key_unknown, u"\u200d", Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier},
    };
    Form form;
    QLineEdit* edit = form.Edit(IdVatRateEdit);
    Clear(edit);
    QTest::keyClicks(edit, QStringLiteral("12"));
    ExpectEachChordLeaves(edit, refused, QStringLiteral("12"));
    QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_3, QStringLiteral("3"), Qt::KeypadModifier);
    QTest::keyClick(edit, Qt::Key_Home);
    QTest::keyClick(edit, Qt::Key_Delete);
    EXPECT_EQ(edit->text(), QStringLiteral("23"));
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(edit, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("23"));
    QTest::keyClick(edit, Qt::Key_End);
    Paste(edit, QStringLiteral("4"));
    EXPECT_EQ(edit->text(), QStringLiteral("234"));
}

// The amount field takes any typed text, but an Alt chord types nothing into it, not even a
// digit; nor into a rate field.
TEST(DialogEdit, NoFieldTakesTextFromAltChords) {
    const Chord refused[]{
        {Qt::Key_Q, u"q", Qt::AltModifier},
        {Qt::Key_Q, u"q", Qt::AltModifier | Qt::MetaModifier},
        {Qt::Key_X, u"X", Qt::ShiftModifier | Qt::AltModifier},
        {Qt::Key_Period, u".", Qt::AltModifier},
        {Qt::Key_5, u"5", Qt::AltModifier},
    };
    Form form;
    QLineEdit* edit = form.Edit(IdAmountEdit);
    Clear(edit);
    QTest::keyClicks(edit, QStringLiteral("12"));
    ExpectEachChordLeaves(edit, refused, QStringLiteral("12"));
    QTest::keyClicks(edit, QStringLiteral("a."));
    EXPECT_EQ(edit->text(), QStringLiteral("12a.")) << "plain typing still goes in";

    QLineEdit* rate = form.Edit(IdVatRateEdit);
    Clear(rate);
    QTest::sendKeyEvent(QTest::Click, rate, Qt::Key_5, QStringLiteral("5"), Qt::AltModifier);
    EXPECT_EQ(rate->text(), QString());
}

// Text set from outside (here by a screen reader) is what the next edit works on.
TEST(DialogEdit, AnEditWorksOnTheTextSetFromOutside) {
    Form form;
    QLineEdit* edit = form.Edit(IdVatRateEdit);
    Clear(edit);
    Paste(edit, QStringLiteral("1e999"));
    const QString fromEmpty = edit->text();
    ASSERT_FALSE(fromEmpty.isEmpty());
    ASSERT_TRUE(QStringLiteral("1e999").startsWith(fromEmpty));

    Clear(edit);
    QTest::keyClicks(edit, QStringLiteral("99"));
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(edit);
    ASSERT_NE(accessible, nullptr);
    accessible->setText(QAccessible::Value, QString());
    ASSERT_EQ(edit->text(), QString());
    Paste(edit, QStringLiteral("1e999"));
    EXPECT_EQ(edit->text(), fromEmpty);

    accessible->setText(QAccessible::Value, QStringLiteral("5"));
    QTest::keyClick(edit, Qt::Key_End);
    QTest::keyClicks(edit, QStringLiteral("0"));
    EXPECT_EQ(edit->text(), QStringLiteral("50"));
}

// The program's own text is taken whole, however long; the user can still delete from it but
// not add to it.
TEST(DialogEdit, TextSetByTheProgramIsTakenWhole) {
    Form form;
    QLineEdit* edit = form.Edit(IdAmountEdit);
    const std::string digits(1000, '5');
    form.Control(IdAmountEdit).SetText(digits);
    EXPECT_EQ(edit->text().toStdString(), digits);
    QTest::keyClick(edit, Qt::Key_End);
    QTest::keyClicks(edit, QStringLiteral("6"));
    EXPECT_EQ(edit->text().toStdString(), digits);
    QTest::keyClick(edit, Qt::Key_Backspace);
    EXPECT_EQ(edit->text().toStdString(), digits.substr(1));
}

void Commit(QLineEdit* edit, const QString& text) {
    QInputMethodEvent preedit(text, {});
    QApplication::sendEvent(edit, &preedit);
    QInputMethodEvent commit;
    commit.setCommitString(text);
    QApplication::sendEvent(edit, &commit);
}

// The input method's commit is held to the digits rule, and a locked field takes none of it.
TEST(DialogEdit, ARateFieldTakesOnlyDigitsFromTheInputMethodAndNothingWhenLocked) {
    const char16_t* refused[]{u"\u00e9", u"\u00b2", u"-", u"A", u"\u0660", u"\U0001F600"};
    Form form;
    for (const int id : {IdVatRateEdit, IdSalesTaxRateEdit})
        for (const bool locked : {false, true}) {
            SCOPED_TRACE("field " + std::to_string(id) + (locked ? " locked" : " open"));
            QLineEdit* edit = form.Edit(id);
            form.Control(id).SetText("20");
            form.Control(id).SetReadOnly(locked);
            edit->setFocus();
            edit->setCursorPosition(0);
            for (const char16_t* text : refused) {
                edit->selectAll(); // a refused commit leaves the selection too
                Commit(edit, QString::fromUtf16(text));
                EXPECT_EQ(edit->text(), QStringLiteral("20"))
                    << QString::fromUtf16(text).toStdString();
            }
            edit->setCursorPosition(0);
            Commit(edit, QStringLiteral("5"));
            EXPECT_EQ(edit->text(), locked ? QStringLiteral("20") : QStringLiteral("520"));
            edit->selectAll();
            Commit(edit, QStringLiteral("7"));
            EXPECT_EQ(edit->text(), locked ? QStringLiteral("20") : QStringLiteral("7"))
                << "a commit over the selection";
            form.Control(id).SetReadOnly(false);
        }
}

// Ctrl and Ctrl+Shift with a keypad key are no shortcut of the line edit: they type the key's
// sign, which a rate field refuses.
TEST(DialogEdit, KeypadSignsWithCtrlTypeNothingIntoARateField) {
    std::vector<Chord> chords;
    const std::pair<Qt::Key, const char16_t*> keys[]{
        {Qt::Key_Period, u"."},   {Qt::Key_Minus, u"-"}, {Qt::Key_Plus, u"+"},
        {Qt::Key_Asterisk, u"*"}, {Qt::Key_Slash, u"/"}, {Qt::Key_Comma, u","}};
    for (const auto& [key, text] : keys)
        for (const Qt::KeyboardModifiers mods :
             {Qt::KeyboardModifiers(Qt::ControlModifier), Qt::ControlModifier | Qt::ShiftModifier})
            chords.push_back({key, text, mods | Qt::KeypadModifier});
    Form form;
    QLineEdit* edit = form.Edit(IdVatRateEdit);
    Clear(edit);
    QTest::keyClicks(edit, QStringLiteral("1"));
    ExpectEachChordLeaves(edit, chords, QStringLiteral("1"));
    QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_5, QStringLiteral("5"),
                        Qt::ControlModifier | Qt::KeypadModifier);
    EXPECT_EQ(edit->text(), QStringLiteral("15")) << "a keypad digit still types";
}

// Writes through the accessibility interface, as voice input and on-screen keyboards make them,
// keep every rule: a locked field takes none, a rate field no sign, the amount only what shows.
TEST(DialogEdit, AccessibilityWritesKeepTheFieldsRules) {
    Form form;
    QLineEdit* vat = form.Edit(IdVatRateEdit);
    form.Control(IdVatRateEdit).SetText("20");
    form.Control(IdVatRateEdit).SetReadOnly(true);
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(vat);
    ASSERT_NE(accessible, nullptr);
    QAccessibleEditableTextInterface* editable = accessible->editableTextInterface();
    ASSERT_NE(editable, nullptr);
    accessible->setText(QAccessible::Value, QStringLiteral("abc"));
    editable->insertText(0, QStringLiteral("5"));
    editable->deleteText(0, 1);
    editable->replaceText(0, 2, QStringLiteral("0"));
    EXPECT_EQ(vat->text(), QStringLiteral("20")) << "locked";

    form.Control(IdVatRateEdit).SetReadOnly(false);
    accessible->setText(QAccessible::Value, QStringLiteral("abc-.5"));
    EXPECT_EQ(vat->text(), QStringLiteral("20")) << "open";
    editable->replaceText(0, 2, QStringLiteral("18"));
    EXPECT_EQ(vat->text(), QStringLiteral("18"));

    QLineEdit* amount = form.Edit(IdAmountEdit);
    const qsizetype fits = TypedCapacity(amount, QLatin1Char('7'));
    QAccessible::queryAccessibleInterface(amount)->setText(QAccessible::Value,
                                                           QString(1'000'000, QLatin1Char('7')));
    EXPECT_EQ(amount->text(), QString(fits, QLatin1Char('7')));
}

// A paste the width cut is one step of the history: undo goes back to the text before it, and
// redo brings the cut paste again.
TEST(DialogEdit, UndoTakesACutPasteBackInOneStep) {
    Form form;
    QLineEdit* edit = form.Edit(IdAmountEdit);
    Clear(edit);
    QTest::keyClicks(edit, QStringLiteral("12"));
    Paste(edit, QString(40, QLatin1Char('9')));
    const QString cut = edit->text();
    ASSERT_TRUE(cut.startsWith(QStringLiteral("1299")));
    ASSERT_LT(cut.size(), 42);
    QTest::keyClick(edit, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(edit->text(), QStringLiteral("12"));
    QTest::keyClick(edit, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(edit->text(), cut);
}

// A cut at the width keeps whole characters and whole clusters, as Qt's boundary finder gives
// them: no half of a pair, no dangling joiner, no conjunct split. Digits before the clusters
// move the width's edge across every part of a cluster.
TEST(DialogEdit, ACutAtTheWidthKeepsWholeClusters) {
    const char16_t* clusters[]{u"\U0001F600", u"\U0001F468\u200D\U0001F469\u200D\U0001F467",
                               u"\u0915\u094D\u0937", u"e\u0301\u0302"};
    Form form;
    QLineEdit* edit = form.Edit(IdAmountEdit);
    for (const char16_t* cluster : clusters)
        for (int digits = 1; digits <= 8; ++digits) {
            QString pasted(digits, QLatin1Char('1'));
            for (int i = 0; i < 40; ++i)
                pasted += QString::fromUtf16(cluster);
            SCOPED_TRACE(pasted.toStdString());
            Clear(edit);
            Paste(edit, pasted);
            const QString kept = edit->text();
            ASSERT_TRUE(pasted.startsWith(kept));
            ASSERT_LT(kept.size(), pasted.size());
            QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, pasted);
            finder.setPosition(kept.size());
            EXPECT_TRUE(finder.isAtBoundary()) << kept.size() << " units kept";
        }
}

// The context menu's Paste keeps the rule as Ctrl+V does.
TEST(DialogEdit, TheContextMenusPasteKeepsTheStartThatFits) {
    Form form;
    QLineEdit* edit = form.Edit(IdAmountEdit);
    const qsizetype fits = TypedCapacity(edit, QLatin1Char('7'));
    QGuiApplication::clipboard()->setText(QString(1000, QLatin1Char('7')));
    bool pasted = false;
    QTimer::singleShot(0, [&pasted] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        for (QAction* action : menu->actions())
            if (action->text().endsWith(
                    QKeySequence(QKeySequence::Paste).toString(QKeySequence::NativeText))) {
                action->trigger();
                pasted = true;
            }
        menu->close();
    });
    QContextMenuEvent event(QContextMenuEvent::Mouse, edit->rect().center(),
                            edit->mapToGlobal(edit->rect().center()));
    QApplication::sendEvent(edit, &event);
    ASSERT_TRUE(pasted) << "no Paste in the menu";
    EXPECT_EQ(edit->text(), QString(fits, QLatin1Char('7')));
}

// Drags text from elsewhere over the field and drops it there, as a drag from another program.
void Drop(QLineEdit* edit, const QString& text) {
    QMimeData data;
    data.setText(text);
    const QPoint at = edit->rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(edit, &enter);
    QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(edit, &drop);
}

// A line break ends a paste or a drop, as in the classic single-line edit; a byte-order mark
// is kept as a character; a locked field takes no drop.
TEST(DialogEdit, ALineBreakEndsAPasteOrADropAndAByteOrderMarkStays) {
    const std::pair<const char16_t*, const char16_t*> pastes[]{
        {u"12\r\n34", u"12"}, {u"12\n34", u"12"}, {u"12\r34", u"12"}, {u"\uFEFF12", u"\uFEFF12"}};
    Form form;
    QLineEdit* edit = form.Edit(IdAmountEdit);
    for (const auto& [pasted, kept] : pastes) {
        Clear(edit);
        Paste(edit, QString::fromUtf16(pasted));
        EXPECT_EQ(edit->text(), QString::fromUtf16(kept)) << "pasted";
        Clear(edit);
        Drop(edit, QString::fromUtf16(pasted));
        EXPECT_EQ(edit->text(), QString::fromUtf16(kept)) << "dropped";
    }
    QLineEdit* vat = form.Edit(IdVatRateEdit);
    form.Control(IdVatRateEdit).SetText("20");
    form.Control(IdVatRateEdit).SetReadOnly(true);
    Drop(vat, QStringLiteral("5"));
    EXPECT_EQ(vat->text(), QStringLiteral("20")) << "a drop into the locked field";
}

// Another X client holding the clipboard or the selection, started for one test and ended
// with it: it says which forms it was asked for.
class SelectionOwner {
public:
    explicit SelectionOwner(QClipboard::Mode mode, QStringList offer = {}) {
        Process.start(QStringLiteral(MERNIKS_SELECTION_OWNER),
                      QStringList{mode == QClipboard::Selection ? QStringLiteral("PRIMARY")
                                                                : QStringLiteral("CLIPBOARD")} +
                          (offer.isEmpty() ? QStringList{QStringLiteral("silent")}
                                           : QStringList{QStringLiteral("offer")} + offer));
        Owned = Process.waitForReadyRead(10'000) &&
                Process.readLine().trimmed() == QByteArrayLiteral("owned");
        // The program sees another owner once its clipboard has heard of it.
        QClipboard* clipboard = QGuiApplication::clipboard();
        for (int i = 0; i < 500 && Owned &&
                        (mode == QClipboard::Selection ? clipboard->ownsSelection()
                                                       : clipboard->ownsClipboard());
             ++i)
            QTest::qWait(10);
    }
    ~SelectionOwner() {
        Process.closeWriteChannel();
        if (!Process.waitForFinished(5'000))
            Process.kill();
        Process.waitForFinished();
    }

    // The forms asked for so far.
    QStringList Requests() {
        Process.waitForReadyRead(100);
        QStringList requests;
        for (const QByteArray& line : Process.readAll().split('\n'))
            if (line.startsWith("request "))
                requests << QString::fromLatin1(line.mid(8));
        return requests;
    }

    bool Owned = false;

private:
    QProcess Process;
};

// Pastes from another X client into the amount field; skipped where there is no X selection.
class X11Paste : public ::testing::Test {
protected:
    void SetUp() override {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            GTEST_SKIP() << "no X selection on the platform \""
                         << QGuiApplication::platformName().toStdString() << "\"";
    }

    Form form;
    QLineEdit* const edit = form.Edit(IdAmountEdit);
};

// Pastes with Ctrl+V, or with a middle click from the selection.
void PasteBy(QClipboard::Mode mode, QLineEdit* edit) {
    if (mode == QClipboard::Selection)
        QTest::mouseClick(edit, Qt::MiddleButton, Qt::NoModifier, edit->rect().center());
    else
        QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
}

// A paste from an owner that never answers asks it once for the text, never first for its
// formats, so the field waits one time-out at most; Ctrl+V and the middle click alike.
TEST_F(X11Paste, AsksASilentOwnerOnce) {
    for (const QClipboard::Mode mode : {QClipboard::Clipboard, QClipboard::Selection}) {
        SCOPED_TRACE(mode == QClipboard::Selection ? "middle click" : "Ctrl+V");
        Clear(edit);
        QTest::keyClicks(edit, QStringLiteral("12"));
        SelectionOwner owner(mode);
        ASSERT_TRUE(owner.Owned);
        PasteBy(mode, edit);
        EXPECT_EQ(owner.Requests(), QStringList{QStringLiteral("UTF8_STRING")});
        EXPECT_EQ(edit->text(), QStringLiteral("12"));
    }
}

// A leading byte-order mark reads one way whatever form the owner offers the text in: kept,
// as the classic edit keeps it.
TEST_F(X11Paste, KeepsAByteOrderMarkWhateverTheTarget) {
    for (const char* target : {"UTF8_STRING", "text/plain", "text/plain;charset=utf-8"})
        for (const QClipboard::Mode mode : {QClipboard::Clipboard, QClipboard::Selection}) {
            SCOPED_TRACE(std::string(target) +
                         (mode == QClipboard::Selection ? ", middle click" : ", Ctrl+V"));
            Clear(edit);
            SelectionOwner owner(mode, {QString::fromLatin1(target), QStringLiteral("efbbbf3432")});
            ASSERT_TRUE(owner.Owned);
            PasteBy(mode, edit);
            EXPECT_EQ(edit->text(), QStringLiteral("\uFEFF42"));
            EXPECT_TRUE(owner.Requests().endsWith(QString::fromLatin1(target)));
        }
}

} // namespace
} // namespace merniks

// The application exists only while tests run, not while they are listed.
class Application final : public ::testing::Environment {
public:
    void SetUp() override {
        App = std::make_unique<merniks::TestApplication<>>("dialog-edit-test");
    }
    void TearDown() override { App.reset(); }

private:
    std::unique_ptr<merniks::TestApplication<>> App;
};

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::AddGlobalTestEnvironment(new Application);
    return RUN_ALL_TESTS();
}
