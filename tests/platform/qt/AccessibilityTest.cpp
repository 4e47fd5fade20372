// Screen readers see every control of the form with its role and its text.

#include "platform/qt/QtDialog.h"
#include "platform/qt/QtText.h"
#include "resources/ControlIds.h"
#include "resources/ProgramResources.h"

#include <QAccessible>
#include <QApplication>

#include <gtest/gtest.h>

#include <map>

namespace merniks {
namespace {

class NoEvents final : public WindowEvents {
public:
    void OnCommand(int) override {}
    void OnCloseRequest() override {}
};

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

TEST(Accessibility, EveryControlOfTheFormHasItsRoleAndText) {
    char name[] = "accessibility-test";
    char* args[] = {name, nullptr};
    int count = 1;
    QApplication app(count, args);
    const DialogTemplate& form = *ProgramResources().FindDialog(MainWindowTemplate);
    NoEvents events;
    auto* window = new qt::DialogWindow(nullptr, Qt::Window);
    qt::QtDialogPeer peer(events, form, window);
    peer.Show();

    // An edit is named by the static text on its left, as a reader announces it.
    const std::map<int, std::string> editNames{{IdAmountEdit, "Введите сумму"},
                                               {IdVatRateEdit, "Ставка НДС, %"},
                                               {IdSalesTaxRateEdit, "Ставка НП, %"}};
    for (QWidget* child : window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        const int index = static_cast<int>(window->children().indexOf(child));
        ASSERT_GE(index, 0);
        const ControlTemplate& control = form.Controls.at(static_cast<std::size_t>(index));
        SCOPED_TRACE("control " + std::to_string(index) + " \"" + std::string(control.Text) + "\"");
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(child);
        ASSERT_NE(accessible, nullptr);
        EXPECT_EQ(accessible->role(), RoleOf(control.Kind));
        const std::string text = qt::ToUtf8(accessible->text(QAccessible::Name));
        if (control.Kind == ControlKind::Edit)
            EXPECT_EQ(text, editNames.at(control.Id));
        else
            EXPECT_EQ(text, control.Text);
    }
}

} // namespace
} // namespace merniks
