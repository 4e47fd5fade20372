#pragma once

#include <array>
#include <string_view>

namespace merniks::bench {

enum class Kind {
    PushButton,
    FlatButton,
    Label,
    CentredLabel,
    Radio,
    Check,
    Edit,
    RateEdit,
    Group
};

struct Control {
    Kind What;
    std::string_view Text;
    int X;
    int Y;
    int Width;
    int Height;
};

// The form as the program lays it out on this system: Liberation Sans 8 pt, base units 6 × 12,
// dumped once from the running program so that both windows draw the same pixels.
constexpr std::array<Control, 34> FormControls{{
    {Kind::PushButton, "Посчитать", 180, 288, 75, 21},
    {Kind::Label, "Вариант расчета:", 18, 8, 90, 12},
    {Kind::Radio, "Обычный", 128, 6, 90, 18},
    {Kind::Radio, "Обратный", 218, 6, 90, 18},
    {Kind::Radio, "Смешанный", 308, 6, 90, 18},
    {Kind::Label, "Введите сумму", 15, 42, 84, 12},
    {Kind::Edit, "", 105, 39, 90, 18},
    {Kind::Group, "Обычный", 15, 78, 195, 158},
    {Kind::Group, "Обратный", 218, 78, 195, 158},
    {Kind::Label, "Сумма", 23, 108, 90, 12},
    {Kind::Label, "НДС", 23, 138, 90, 12},
    {Kind::Label, "НП", 23, 168, 90, 12},
    {Kind::Label, "ИТОГО", 23, 198, 90, 12},
    {Kind::Label, "Итого", 225, 108, 87, 12},
    {Kind::Label, "НДС", 225, 138, 90, 12},
    {Kind::Label, "НП", 225, 168, 90, 12},
    {Kind::Label, "СУММА", 225, 198, 90, 12},
    {Kind::Label, "0.00", 113, 108, 83, 12},
    {Kind::Label, "0.00", 113, 138, 83, 12},
    {Kind::Label, "0.00", 113, 168, 83, 12},
    {Kind::Label, "0.00", 113, 198, 83, 12},
    {Kind::Label, "0.00", 315, 108, 83, 12},
    {Kind::Label, "0.00", 315, 138, 83, 12},
    {Kind::Label, "0.00", 315, 168, 83, 12},
    {Kind::Label, "0.00", 315, 198, 83, 12},
    {Kind::Label, "С учетом", 225, 42, 48, 12},
    {Kind::Check, "НДС", 288, 39, 45, 18},
    {Kind::Check, "НП", 345, 39, 39, 18},
    {Kind::RateEdit, "20", 165, 246, 30, 18},
    {Kind::RateEdit, "5", 300, 246, 30, 18},
    {Kind::Label, "Ставка НДС, %", 83, 251, 80, 12},
    {Kind::Label, "Ставка НП, %", 218, 251, 75, 12},
    {Kind::FlatButton, "Изменить", 354, 248, 60, 18},
    // The banner is blank on every day but one.
    {Kind::CentredLabel, "", 12, 272, 390, 14},
}};

// The variant the form starts with.
constexpr std::string_view CheckedRadio = "Смешанный";

} // namespace merniks::bench
