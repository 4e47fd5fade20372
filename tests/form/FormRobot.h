#pragma once

// What a user does on the form, step by step, through the robot.

#include "platform/robot/Robot.h"
#include "resources/ControlIds.h"

#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace merniks::testing {

using Column = std::array<std::string, 4>;
using ColumnIds = std::array<int, 4>;

// Rows top to bottom, as the form shows them: the typed amount always comes first.
inline constexpr ColumnIds DirectColumn{IdDirectSum, IdDirectVat, IdDirectSalesTax, IdDirectTotal};
inline constexpr ColumnIds ReverseColumn{IdReverseTotal, IdReverseVat, IdReverseSalesTax,
                                         IdReverseSum};

// The form's controls as a screen reader finds them: by role and accessible name. A control
// whose name is lost is not found, and every test that uses the form fails.
struct FormControls {
    int Amount, VatRate, SalesTaxRate;
    int VatCheck, SalesTaxCheck;
    int Direct, Reverse, Mixed;
    int Calculate, ChangeRates;
    ColumnIds DirectColumn, ReverseColumn;
};

inline FormControls FindForm(Robot& robot) {
    const auto find = [&](ReaderRole role, std::string_view name) {
        return robot.FindByName(role, name);
    };
    const auto value = [&](std::string_view name) { return find(ReaderRole::StaticText, name); };
    return {
        find(ReaderRole::Edit, "Введите сумму"),
        find(ReaderRole::Edit, "Ставка НДС, %"),
        find(ReaderRole::Edit, "Ставка НП, %"),
        find(ReaderRole::CheckBox, "НДС"),
        find(ReaderRole::CheckBox, "НП"),
        find(ReaderRole::RadioButton, "Обычный"),
        find(ReaderRole::RadioButton, "Обратный"),
        find(ReaderRole::RadioButton, "Смешанный"),
        find(ReaderRole::PushButton, "Посчитать"),
        find(ReaderRole::PushButton, "Изменить"),
        {value("Обычный, Сумма"), value("Обычный, НДС"), value("Обычный, НП"),
         value("Обычный, ИТОГО")},
        {value("Обратный, Итого"), value("Обратный, НДС"), value("Обратный, НП"),
         value("Обратный, СУММА")},
    };
}

inline const Column Placeholders{"---.---", "---.---", "---.---", "---.---"};
inline const Column Zeros{"0.00", "0.00", "0.00", "0.00"};

// Rows print as their names in test listings.
template <class Row> std::string RowName(const ::testing::TestParamInfo<Row>& info) {
    return info.param.name;
}

inline Column Read(Robot& robot, const ColumnIds& ids) {
    Column column;
    for (std::size_t row = 0; row < ids.size(); ++row)
        column[row] = robot.Text(ids[row]);
    return column;
}

// Empties an edit field with the keyboard.
inline void ClearField(Robot& robot, int id) {
    // Byte count: at least the number of characters; a Backspace too many does nothing.
    const std::size_t length = robot.Text(id).size();
    robot.Click(id);
    robot.PressKey(Key::End);
    for (std::size_t i = 0; i < length; ++i)
        robot.PressKey(Key::Backspace);
}

// Replaces the field's text by typing, and checks the field took all of it.
inline void Retype(Robot& robot, int id, std::string_view text) {
    ClearField(robot, id);
    robot.TypeText(id, text);
    EXPECT_EQ(robot.Text(id), text) << "field " << id << " did not take the whole text";
}

// How many digits the emptied field takes when they are typed one at a time; empty afterwards.
inline std::size_t TypedCapacity(Robot& robot, int id) {
    ClearField(robot, id);
    std::size_t length = 0;
    while (length < 200) {
        robot.TypeText(id, "7");
        const std::size_t now = robot.Text(id).size();
        if (now == length)
            break;
        length = now;
    }
    ClearField(robot, id);
    return length;
}

inline void Calculate(Robot& robot, std::string_view amount) {
    Retype(robot, robot.FindByName(ReaderRole::Edit, "Введите сумму"), amount);
    robot.Click(robot.FindByName(ReaderRole::PushButton, "Посчитать"));
}

} // namespace merniks::testing
