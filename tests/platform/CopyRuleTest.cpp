/*
 * Checks the text a dialog puts on the clipboard and when that copy applies. The form tests look
 * up group indices by control id, hand them with the accessibility model to DialogTextToCopy, and
 * supply each control's shown text through a callback. The About test makes the same call with no
 * groups. A separate check asks CopiesDialogText whether the dialog's copy applies for a given
 * control and flag.
 */
#include "platform/CopyRule.h"

#include "resources/ControlIds.h"
#include "resources/Templates.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace merniks {
namespace {

int IndexOf(const DialogTemplate& dialog, int id) {
    for (std::size_t i = 0; i < dialog.Controls.size(); ++i)
        if (dialog.Controls[i].Id == id)
            return static_cast<int>(i);
    return -1;
}

// The form after a Calculate of 100: each control shows its template text but for these.
class FormCopy : public testing::Test {
protected:
    // Model is built from Form, so Form must stay declared first: members are initialized in
    // declaration order.
    const DialogTemplate Form = BuildMainWindowDialog();
    const AccessibilityModel Model = BuildAccessibilityModel(Form, DialogUse::Client);
    // The two columns agree to the cent: 100.00 + 20.00 + 6.00 = 126.00, and 79.37 + 15.87 + 4.76
    // = 100.00.
    std::map<int, std::string> Values{{IdDirectSum, "100.00"},     {IdDirectVat, "20.00"},
                                      {IdDirectSalesTax, "6.00"},  {IdDirectTotal, "126.00"},
                                      {IdReverseTotal, "100.00"},  {IdReverseVat, "15.87"},
                                      {IdReverseSalesTax, "4.76"}, {IdReverseSum, "79.37"}};

    std::string Copy(std::vector<int> groupIds) const {
        std::vector<int> groups;
        for (int id : groupIds)
            groups.push_back(IndexOf(Form, id));
        // The callback gets an index into the template's controls, not an id. A computed value
        // wins over the template text.
        return DialogTextToCopy(Model, groups, [this](int i) {
            const ControlTemplate& c = Form.Controls[static_cast<std::size_t>(i)];
            const auto value = Values.find(c.Id);
            return value != Values.end() ? value->second : std::string(c.Text);
        });
    }
};

TEST_F(FormCopy, TheColumnsComputedLastOneLineAValueInDisplayOrder) {
    EXPECT_EQ(Copy({IdDirectGroup, IdReverseGroup}),
              "Обычный\tСумма\t100.00\nОбычный\tНДС\t20.00\nОбычный\tНП\t6.00\n"
              "Обычный\tИТОГО\t126.00\nОбратный\tИтого\t100.00\nОбратный\tНДС\t15.87\n"
              "Обратный\tНП\t4.76\nОбратный\tСУММА\t79.37\n");
    EXPECT_EQ(Copy({IdReverseGroup}), "Обратный\tИтого\t100.00\nОбратный\tНДС\t15.87\n"
                                      "Обратный\tНП\t4.76\nОбратный\tСУММА\t79.37\n");
}

TEST_F(FormCopy, NothingBeforeTheFirstComputation) {
    EXPECT_EQ(Copy({}), "");
}

TEST_F(FormCopy, AFieldWithSelectedTextKeepsItsOwnCopy) {
    // Only the last argument differs between the two checks on the edit, so it alone turns the
    // answer. Index -1 stands for no control.
    const int amount = IndexOf(Form, IdAmountEdit);
    const int calculate = IndexOf(Form, IdCalculateButton);
    EXPECT_FALSE(CopiesDialogText(Form.Controls, amount, true));
    EXPECT_TRUE(CopiesDialogText(Form.Controls, amount, false));
    EXPECT_TRUE(CopiesDialogText(Form.Controls, calculate, false));
    EXPECT_TRUE(CopiesDialogText(Form.Controls, -1, false));
}

TEST(AboutCopy, CopiesItsText) {
    const DialogTemplate about = BuildAboutDialog();
    const AccessibilityModel model = BuildAccessibilityModel(about, DialogUse::Window);
    // The group list is empty, as in the form test that expects an empty string, yet here the
    // dialog's text must still come out.
    const std::string text = DialogTextToCopy(model, {}, [&](int i) {
        return std::string(about.Controls[static_cast<std::size_t>(i)].Text);
    });
    EXPECT_NE(text.find("Программа для расчета сумм с учетом НДС и НП"), std::string::npos) << text;
    EXPECT_NE(text.find("kuznetsov@example.ru"), std::string::npos) << text;
}

} // namespace
} // namespace merniks
