#include "resources/ControlIds.h"
#include "support/ProgramRunner.h"

#include <gtest/gtest.h>

namespace merniks {
namespace {

using testing::RunProgram;

TEST(Shell, MainWindowHasTitleSizeButtonsIconAndMenu) {
    RunProgram([](Robot& robot) {
        EXPECT_EQ(robot.WindowTitle(), "Мерникс 2.0");
        EXPECT_EQ(robot.OuterSize(), (Size{440, 390}));
        EXPECT_TRUE(robot.HasMinimizeBox());
        EXPECT_FALSE(robot.HasMaximizeBox());
        EXPECT_TRUE(robot.HasIcon());
        EXPECT_EQ(robot.MenuItems(), (std::vector<std::string>{"&О программе", "&Выход"}));
        robot.SaveScreenshot("/tmp/merniks-shot.png");
    });
}

} // namespace
} // namespace merniks
