// What a screen reader finds in our dialogs, as the Qt interfaces carry the layer's model: every
// control with its role and name, values named by column and row inside their group boxes, the
// radio buttons inside their group, labels tied to what they label, check boxes described by the
// text before them, the About box as a modal dialog described by its text, and a notice it
// speaks when told to.

#include "QtTestApplication.h"
#include "platform/qt/QtDialog.h"
#include "platform/qt/QtText.h"
#include "resources/ControlIds.h"
#include "resources/ProgramResources.h"

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace merniks {
namespace {

QAccessible::Role RoleOf(ControlKind kind) {
    switch (kind) {
    case ControlKind::PushButton:
        return QAccessible::Button;
    case ControlKind::StaticText:
        return QAccessible::StaticText;
    case ControlKind::Edit:
        return QAccessible::EditableText;
    case ControlKind::GroupBox:
        return QAccessible::Grouping;
    case ControlKind::AutoCheckBox:
        return QAccessible::CheckBox;
    case ControlKind::AutoRadioButton:
        return QAccessible::RadioButton;
    }
    return QAccessible::NoRole;
}

std::string NameOf(const QAccessibleInterface* iface) {
    return iface != nullptr ? qt::ToUtf8(iface->text(QAccessible::Name)) : std::string("<none>");
}

class Accessibility : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        App = std::make_unique<TestApplication<>>("accessibility-test");
    }
    static void TearDownTestSuite() { App.reset(); }

    // The form as the client of a frame, the way the program shows it.
    void SetUp() override {
        Window = new qt::DialogWindow(&Frame, Qt::Widget);
        Peer = std::make_unique<qt::QtDialogPeer>(Events, Form, Window);
        Frame.show();
        Peer->Show();
    }

    QWidget* Widget(int id) const {
        for (QWidget* child : Window->findChildren<QWidget*>())
            if (child->property(qt::ControlIdProperty).toInt() == id)
                return child;
        return nullptr;
    }
    QWidget* WidgetShowing(std::string_view text) const {
        for (QWidget* child : Window->findChildren<QWidget*>())
            if (qt::ToUtf8(child->property("text").toString()) == text)
                return child;
        return nullptr;
    }
    static QAccessibleInterface* Of(QWidget* widget) {
        return QAccessible::queryAccessibleInterface(widget);
    }

    static inline std::unique_ptr<TestApplication<>> App;

    const DialogTemplate& Form = *ProgramResources().FindDialog(MainWindowTemplate);
    NoEvents Events;
    QWidget Frame;
    qt::DialogWindow* Window = nullptr;
    std::unique_ptr<qt::QtDialogPeer> Peer;
};

TEST_F(Accessibility, EveryControlHasItsRoleAndName) {
    // A field is named by its label; a value by its column and row.
    const std::map<int, std::string> names{
        {IdAmountEdit, "Введите сумму"},      {IdVatRateEdit, "Ставка НДС, %"},
        {IdSalesTaxRateEdit, "Ставка НП, %"}, {IdDirectSum, "Обычный, Сумма"},
        {IdDirectVat, "Обычный, НДС"},        {IdDirectSalesTax, "Обычный, НП"},
        {IdDirectTotal, "Обычный, ИТОГО"},    {IdReverseTotal, "Обратный, Итого"},
        {IdReverseVat, "Обратный, НДС"},      {IdReverseSalesTax, "Обратный, НП"},
        {IdReverseSum, "Обратный, СУММА"}};
    for (std::size_t i = 0; i < Form.Controls.size(); ++i) {
        const ControlTemplate& control = Form.Controls[i];
        SCOPED_TRACE("control " + std::to_string(i) + " \"" + std::string(control.Text) + "\"");
        QWidget* widget =
            control.Id != NoControlId ? Widget(control.Id) : WidgetShowing(control.Text);
        ASSERT_NE(widget, nullptr);
        QAccessibleInterface* iface = Of(widget);
        ASSERT_NE(iface, nullptr);
        EXPECT_EQ(iface->role(), RoleOf(control.Kind));
        const auto named = names.find(control.Id);
        EXPECT_EQ(NameOf(iface), named != names.end() ? named->second : std::string(control.Text));
    }
    // A value's text is what it shows.
    QAccessibleTextInterface* text = Of(Widget(IdDirectTotal))->textInterface();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(qt::ToUtf8(text->text(0, text->characterCount())), "0.00");
}

TEST_F(Accessibility, GroupBoxesHoldTheirRowsInReadingOrder) {
    const std::map<int, std::vector<std::string>> rows{
        {IdDirectGroup,
         {"Сумма", "Обычный, Сумма", "НДС", "Обычный, НДС", "НП", "Обычный, НП", "ИТОГО",
          "Обычный, ИТОГО"}},
        {IdReverseGroup,
         {"Итого", "Обратный, Итого", "НДС", "Обратный, НДС", "НП", "Обратный, НП", "СУММА",
          "Обратный, СУММА"}}};
    QAccessibleInterface* window = Of(Window);
    for (const auto& [id, expected] : rows) {
        QAccessibleInterface* group = Of(Widget(id));
        ASSERT_NE(group, nullptr);
        EXPECT_EQ(group->parent(), window);
        std::vector<std::string> names;
        for (int i = 0; i < group->childCount(); ++i) {
            QAccessibleInterface* child = group->child(i);
            names.push_back(NameOf(child));
            EXPECT_EQ(child->parent(), group) << NameOf(child);
            EXPECT_EQ(group->indexOfChild(child), i) << NameOf(child);
            EXPECT_LT(window->indexOfChild(child), 0) << NameOf(child) << " is also the window's";
        }
        EXPECT_EQ(names, expected);
    }
    // The radio buttons sit in the group their static text names.
    QAccessibleInterface* variants = Of(Widget(IdDirectRadio))->parent();
    ASSERT_NE(variants, nullptr);
    EXPECT_EQ(variants->role(), QAccessible::Grouping);
    EXPECT_EQ(NameOf(variants), "Вариант расчета:");
    EXPECT_EQ(variants->parent(), window);
    std::vector<std::string> radios;
    for (int i = 0; i < variants->childCount(); ++i) {
        EXPECT_EQ(variants->child(i)->parent(), variants);
        EXPECT_EQ(variants->indexOfChild(variants->child(i)), i);
        radios.push_back(NameOf(variants->child(i)));
    }
    EXPECT_EQ(radios, (std::vector<std::string>{"Обычный", "Обратный", "Смешанный"}));
    const auto groupLabel = variants->relations(QAccessible::Label);
    ASSERT_EQ(groupLabel.size(), 1);
    EXPECT_EQ(NameOf(groupLabel[0].first), "Вариант расчета:");

    // The window lists its other controls once each in reading order, the radio group where its
    // first button is, and its notice last.
    std::vector<std::string> top;
    for (int i = 0; i < window->childCount(); ++i) {
        EXPECT_EQ(window->indexOfChild(window->child(i)), i);
        EXPECT_EQ(window->child(i)->parent(), window);
        top.push_back(NameOf(window->child(i)));
    }
    const std::vector<std::string> expected{"Вариант расчета:",
                                            "Вариант расчета:",
                                            "Введите сумму",
                                            "Введите сумму",
                                            "С учетом",
                                            "НДС",
                                            "НП",
                                            "Обычный",
                                            "Обратный",
                                            "Ставка НДС, %",
                                            "Ставка НДС, %",
                                            "Ставка НП, %",
                                            "Ставка НП, %",
                                            "Изменить",
                                            "Сегодня день рождения автора!",
                                            "Посчитать",
                                            ""};
    EXPECT_EQ(top, expected);
    EXPECT_EQ(window->child(1), variants);
    EXPECT_EQ(window->child(window->childCount() - 1)->role(), QAccessible::Notification);
}

TEST_F(Accessibility, LabelsAreTiedToWhatTheyLabel) {
    // Each of these is labelled by the static text given, and that text is a label for it.
    const std::vector<std::pair<int, std::string>> labelled{{IdAmountEdit, "Введите сумму"},
                                                            {IdVatRateEdit, "Ставка НДС, %"},
                                                            {IdSalesTaxRateEdit, "Ставка НП, %"},
                                                            {IdDirectVat, "НДС"},
                                                            {IdReverseTotal, "Итого"},
                                                            {IdReverseSum, "СУММА"}};
    for (const auto& [id, label] : labelled) {
        SCOPED_TRACE("control " + std::to_string(id));
        QAccessibleInterface* iface = Of(Widget(id));
        const auto labels = iface->relations(QAccessible::Label);
        ASSERT_EQ(labels.size(), 1);
        EXPECT_EQ(NameOf(labels[0].first), label);
        bool labelsIt = false;
        for (const auto& [target, relation] : labels[0].first->relations(QAccessible::Labelled))
            labelsIt = labelsIt || (target == iface && relation == QAccessible::Labelled);
        EXPECT_TRUE(labelsIt);
    }
    // Buttons, row names and the banner have no label of their own; nor have the check boxes
    // and radio buttons, whose own texts tell them apart. The check boxes are described by the
    // text before them.
    for (int id : {IdCalculateButton, IdChangeRatesButton, IdDirectVatLabel, IdReverseVatLabel,
                   IdBanner, IdVatCheck, IdSalesTaxCheck, IdDirectRadio, IdMixedRadio})
        EXPECT_TRUE(Of(Widget(id))->relations(QAccessible::Label).isEmpty()) << id;
    for (int id : {IdVatCheck, IdSalesTaxCheck})
        EXPECT_EQ(qt::ToUtf8(Of(Widget(id))->text(QAccessible::Description)), "С учетом") << id;
    EXPECT_EQ(qt::ToUtf8(Of(Widget(IdAmountEdit))->text(QAccessible::Description)), "");
}

TEST_F(Accessibility, AnAnnouncementIsSaidThroughTheNoticeWithoutMovingTheFocus) {
    QWidget* amount = Widget(IdAmountEdit);
    // Under a window manager the focus arrives once the window is active.
    Frame.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Frame));
    amount->setFocus();
    QApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), amount);

    // Readers speak the window's notice when it shows (the AT-SPI test hears them do it).
    QAccessibleInterface* window = Of(Window);
    QAccessibleInterface* notice = window->child(window->childCount() - 1);
    ASSERT_EQ(notice->role(), QAccessible::Notification);
    EXPECT_TRUE(notice->state().invisible) << "nothing said yet";

    Peer->Announce("Обычный: Сумма 100.00.");
    EXPECT_EQ(NameOf(notice), "Обычный: Сумма 100.00.");
    EXPECT_FALSE(notice->state().invisible);
    Peer->Announce("Обратный: Итого 100.00.");
    EXPECT_EQ(NameOf(notice), "Обратный: Итого 100.00.");

    EXPECT_EQ(notice->parent(), window);
    EXPECT_EQ(QApplication::focusWidget(), amount);
}

TEST_F(Accessibility, AModalBoxIsADialogNamedByItsCaption) {
    const DialogTemplate& about = *ProgramResources().FindDialog(AboutTemplate);
    auto* box = new qt::DialogWindow(Window, Qt::Dialog);
    box->setWindowTitle(qt::ToQString(about.Caption));
    box->setWindowModality(Qt::ApplicationModal);
    qt::QtDialogPeer peer(Events, about, box);
    peer.Show();

    QAccessibleInterface* dialog = Of(box);
    EXPECT_EQ(dialog->role(), QAccessible::Dialog);
    EXPECT_TRUE(dialog->state().modal);
    EXPECT_EQ(NameOf(dialog), "О программе");
    EXPECT_EQ(qt::ToUtf8(dialog->text(QAccessible::Description)), about.Controls[1].Text)
        << "described by its text";
    QAccessibleInterface* text = Of(peer.Window()->findChild<QLabel*>());
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->parent(), dialog);
    ASSERT_NE(text->textInterface(), nullptr);
    EXPECT_EQ(text->textInterface()->text(0, text->textInterface()->characterCount()),
              text->text(QAccessible::Name));
    EXPECT_NE(NameOf(text).find("Мерникс 2.0\n"), std::string::npos);
    // The form inside the frame stays a plain client area, with no name of its own.
    EXPECT_EQ(Of(Window)->role(), QAccessible::Client);
    EXPECT_EQ(NameOf(Of(Window)), "");
}

} // namespace
} // namespace merniks
