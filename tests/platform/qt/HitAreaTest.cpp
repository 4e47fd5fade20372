// A check box or a radio button takes a click anywhere in its template rectangle.

#include "QtTestApplication.h"
#include "platform/qt/QtDialog.h"
#include "resources/ControlIds.h"
#include "resources/ProgramResources.h"

#include <QAbstractButton>
#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

namespace merniks {
namespace {

QAbstractButton* Button(QWidget* window, int id) {
    return qobject_cast<QAbstractButton*>(ChildControl(window, id));
}

TEST(HitArea, ACheckBoxOrRadioButtonTakesAClickAtTheFarEdgeOfItsRectangle) {
    const TestApplication<> app("hit-area-test");
    ShownForm form;
    qt::DialogWindow* window = form.Window;

    for (int id : {IdDirectRadio, IdReverseRadio, IdMixedRadio, IdVatCheck, IdSalesTaxCheck}) {
        SCOPED_TRACE("control " + std::to_string(id));
        QAbstractButton* button = Button(window, id);
        ASSERT_NE(button, nullptr);
        const bool before = button->isChecked();
        // Right of any text: the last column and the last row of the rectangle.
        QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier,
                          QPoint(button->width() - 1, button->height() - 1));
        EXPECT_NE(button->isChecked(), before);
    }
}

} // namespace
} // namespace merniks
