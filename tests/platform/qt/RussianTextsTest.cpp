// Qt's own widgets speak Russian whatever the locale: the edit fields' context menu has Qt's
// Russian wording, from Qt's catalogue, and from the program's own texts where that is missing.

#include "platform/qt/RussianTexts.h"
#include "QtTestApplication.h"
#include "platform/Backend.h"
#include "platform/qt/QtDialog.h"
#include "resources/ControlIds.h"

#include <QApplication>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace merniks {
namespace {

// The items of the context menu a right click opens on the control, closed again. The click
// goes to the window, as the platform's would, which makes the context menu event of it; the
// menu is read as soon as it is up, whether the field runs it modally or not.
QStringList ContextMenuItems(QWidget* field) {
    QWidget* window = field->window();
    if (!QTest::qWaitForWindowExposed(window))
        return {};
    QStringList items;
    bool read = false;
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (menu == nullptr)
            return;
        for (const QAction* action : menu->actions())
            if (!action->isSeparator())
                items << action->text().section(QLatin1Char('\t'), 0, 0);
        read = true;
        poll.stop();
        menu->close();
    });
    poll.start();
    QTest::mouseClick(window->windowHandle(), Qt::RightButton, Qt::NoModifier,
                      field->mapTo(window, QPoint(4, field->height() / 2)));
    if (!QTest::qWaitFor([&read] { return read; }))
        return {};
    return items;
}

const QStringList EditableFieldItems{
    QStringLiteral("&Отменить действие"), QStringLiteral("&Повторить действие"),
    QStringLiteral("&Вырезать"),          QStringLiteral("&Копировать"),
    QStringLiteral("В&ставить"),          QStringLiteral("Удалить"),
    QStringLiteral("Выделить всё"),
};
const QStringList ReadOnlyFieldItems{QStringLiteral("&Копировать"), QStringLiteral("Выделить всё")};

void ExpectRussianMenus(const ShownForm& form) {
    QWidget* amount = ChildControl(form.Window, IdAmountEdit);
    QWidget* lockedRate = ChildControl(form.Window, IdVatRateEdit);
    ASSERT_NE(amount, nullptr);
    ASSERT_NE(lockedRate, nullptr);
    EXPECT_EQ(ContextMenuItems(amount), EditableFieldItems);
    EXPECT_EQ(ContextMenuItems(lockedRate), ReadOnlyFieldItems);
}

class RussianTexts : public ::testing::Test {
protected:
    TestApplication<> App{"russian-texts-test"};
};

TEST_F(RussianTexts, TheBackendGivesTheEditFieldsQtsRussianContextMenu) {
    const std::unique_ptr<Backend> backend = CreateBackend(ProgramResources());
    ShownForm form;
    form.Peer.Control(IdVatRateEdit)->SetReadOnly(true);
    ASSERT_NO_FATAL_FAILURE(ExpectRussianMenus(form));
    // Qt's own wording, from Qt's own catalogue: the one the program's texts were taken from.
    const qt::RussianTexts texts;
    EXPECT_TRUE(texts.HasQtCatalogue())
        << "qtbase_ru in " << qPrintable(qt::RussianTexts::QtCatalogueFolder());
}

TEST_F(RussianTexts, WithoutQtsCatalogueTheProgramsOwnTextsStandIn) {
    const QTemporaryDir noCatalogue;
    ASSERT_TRUE(noCatalogue.isValid());
    const qt::RussianTexts texts(noCatalogue.path());
    EXPECT_FALSE(texts.HasQtCatalogue());
    ShownForm form;
    form.Peer.Control(IdVatRateEdit)->SetReadOnly(true);
    ExpectRussianMenus(form);
}

} // namespace
} // namespace merniks
