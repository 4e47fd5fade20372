/*
 * Checks the program's menu and dialog templates as plain data, with no window created. The first
 * tests look resources up directly. The two fixtures fetch a dialog template before each test, and
 * a failed assertion there keeps the test body from running, so the bodies use the pointer without
 * a check. One fixture pins details of the main window; the other repeats general layout rules for
 * each dialog in the list at the end.
 */
#include "resources/ControlIds.h"
#include "resources/ProgramResources.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <variant>
#include <vector>

namespace merniks {
namespace {

// The numbers are the contract with the form's code and with other builds: spelled out here.
TEST(ProgramResourcesTest, FindsEachResourceUnderItsNameOrNumber) {
    const ResourceModule& resources = ProgramResources();
    EXPECT_NE(resources.FindDialog("MainWindow"), nullptr);
    EXPECT_NE(resources.FindDialog(1), nullptr);
    EXPECT_NE(resources.FindMenu(200), nullptr);
    EXPECT_NE(resources.FindIcon("ICON_1"), nullptr);
}

TEST(ProgramResourcesTest, MenuSendsAboutThenExit) {
    const MenuTemplate* menu = ProgramResources().FindMenu(MainMenu);
    ASSERT_NE(menu, nullptr);
    std::vector<int> commands;
    for (const MenuItemTemplate& item : menu->Items) {
        commands.push_back(item.CommandId);
    }
    // Comparing whole vectors pins the order as well as the ids: 202 before 201 fails, and so does
    // an extra item.
    EXPECT_EQ(commands, (std::vector<int>{201, 202}));
}

class MainWindowTemplateTest : public ::testing::Test {
protected:
    void SetUp() override {
        Form = ProgramResources().FindDialog(MainWindowTemplate);
        ASSERT_NE(Form, nullptr);
    }

    // Keeps template order and does not drop repeated or missing ids, so a comparison with a
    // literal list checks sequence and count too.
    std::vector<int> IdsWithStyle(ControlStyle flag) const {
        std::vector<int> ids;
        for (const ControlTemplate& control : Form->Controls) {
            if (HasStyle(control.Style, flag)) {
                ids.push_back(control.Id);
            }
        }
        return ids;
    }

    const DialogTemplate* Form = nullptr;
};

TEST_F(MainWindowTemplateTest, Holds34ControlsWhoseIdsAreUnique) {
    EXPECT_EQ(Form->Controls.size(), 34u);
    std::set<int> seen;
    for (const ControlTemplate& control : Form->Controls) {
        // NoControlId may stand on several controls, so it is left out of the uniqueness check.
        if (control.Id != NoControlId) {
            EXPECT_TRUE(seen.insert(control.Id).second) << "id " << control.Id << " repeats";
        }
    }
}

TEST_F(MainWindowTemplateTest, TabStopsRunInTemplateOrder) {
    EXPECT_EQ(IdsWithStyle(TabStop),
              (std::vector<int>{1, 102, 103, 104, 106, 126, 127, 129, 130, 131}));
}

// Any other group start would split the three variant buttons or merge them with others.
TEST_F(MainWindowTemplateTest, GroupsStartOnlyAtTheTwoGroupBoxes) {
    EXPECT_EQ(IdsWithStyle(GroupStart), (std::vector<int>{107, 108}));
}

class DialogTemplateTest : public ::testing::TestWithParam<ResourceId> {
protected:
    void SetUp() override {
        Dialog = ProgramResources().FindDialog(GetParam());
        ASSERT_NE(Dialog, nullptr);
    }

    const DialogTemplate* Dialog = nullptr;
};

TEST_P(DialogTemplateTest, EveryControlLiesInsideTheDialog) {
    for (const ControlTemplate& control : Dialog->Controls) {
        SCOPED_TRACE(::testing::Message()
                     << "control " << control.Id << " \"" << control.Text << "\"");
        EXPECT_GE(control.X, 0);
        EXPECT_GE(control.Y, 0);
        EXPECT_GT(control.Cx, 0);
        EXPECT_GT(control.Cy, 0);
        // Position plus size may equal the dialog's size: a control can touch the right or bottom
        // edge but not cross it.
        EXPECT_LE(control.X + control.Cx, Dialog->Cx);
        EXPECT_LE(control.Y + control.Cy, Dialog->Cy);
    }
}

// A default button would take Enter away from command 1.
TEST_P(DialogTemplateTest, NoButtonIsTheDefault) {
    for (const ControlTemplate& control : Dialog->Controls) {
        EXPECT_FALSE(HasStyle(control.Style, DefaultButton)) << "control " << control.Id;
    }
}

// Turns the parameter into the test's name suffix: a named dialog gives its own name, and number 7
// would give "Number7". GoogleTest needs suffixes that are unique and made of letters, digits or
// underscores.
std::string DialogName(const ::testing::TestParamInfo<ResourceId>& info) {
    if (const auto* name = std::get_if<std::string_view>(&info.param)) {
        return std::string(*name);
    }
    return "Number" + std::to_string(std::get<int>(info.param));
}

// A dialog added to these values gets every DialogTemplateTest check.
INSTANTIATE_TEST_SUITE_P(ProgramDialogs, DialogTemplateTest,
                         ::testing::Values(ResourceId{MainWindowTemplate},
                                           ResourceId{AboutTemplate}),
                         DialogName);

} // namespace
} // namespace merniks
