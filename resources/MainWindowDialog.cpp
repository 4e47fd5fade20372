/*
 * Lays out the main window as plain data: one DialogTemplate with its controls in a flat list,
 * placed in dialog units. The mode radios and the amount with its two tax checkboxes stand at the
 * top, two group boxes show the direct and reverse results side by side, and the rates, a banner
 * line and the calculate button fill the bottom. Entries with NoControlId are fixed captions; the
 * others carry an id of their own. Result fields start as 0.00 and the edits start empty.
 */
#include "resources/ControlIds.h"
#include "resources/Templates.h"

namespace merniks {

// Template order is also the tab order and the grouping order of the dialog manager.
DialogTemplate BuildMainWindowDialog() {
    using enum ControlKind;
    // Shared by both push buttons; the one that changes the rates adds Flat in its own entry.
    constexpr auto Button = TabStop | TextCentered;
    // For the two rate fields: only digits can be typed, so a rate is entered as a whole number.
    // The amount edit leaves out DigitsOnly, which would block a decimal separator.
    constexpr auto RateEdit =
        TabStop | Border | DigitsOnly | NoAutoHScroll | ClientEdge | StaticEdge;

    // Positions count from the dialog's client area, not from a group box, so moving a group means
    // moving its labels and values too. Labels at 150 that are 60 wide end at 210, just where the
    // right-hand values begin. The three radios precede the first GroupStart, which keeps them in
    // one group.
    return DialogTemplate{
        .Id = MainWindowTemplate,
        .X = 0,
        .Y = 0,
        .Cx = 282,
        .Cy = 221,
        .FontName = DialogFontName,
        .FontPoints = DialogFontPoints,
        .Caption = "Заголовок",
        .Style =
            Popup | Visible | Caption | SystemMenu | SizingBorder | ContextHelp | SetFont | Look3D,
        .Controls =
            {
                {IdCalculateButton, PushButton, "Посчитать", 120, 192, 50, 14, Button},
                {NoControlId, StaticText, "Вариант расчета:", 12, 5, 60, 8, NoStyle},
                {IdDirectRadio, AutoRadioButton, "Обычный", 85, 4, 60, 12, TabStop},
                {IdReverseRadio, AutoRadioButton, "Обратный", 145, 4, 60, 12, TabStop},
                {IdMixedRadio, AutoRadioButton, "Смешанный", 205, 4, 60, 12, TabStop},
                {NoControlId, StaticText, "Введите сумму", 10, 28, 56, 8, NoStyle},
                {IdAmountEdit, Edit, "", 70, 26, 60, 12, TabStop | Border | NoAutoHScroll},
                {IdDirectGroup, GroupBox, "Обычный", 10, 52, 130, 105, GroupStart},
                {IdReverseGroup, GroupBox, "Обратный", 145, 52, 130, 105, GroupStart},
                {NoControlId, StaticText, "Сумма", 15, 72, 60, 8, NoStyle},
                {IdDirectVatLabel, StaticText, "НДС", 15, 92, 60, 8, NoStyle},
                {IdDirectSalesTaxLabel, StaticText, "НП", 15, 112, 60, 8, NoStyle},
                {NoControlId, StaticText, "ИТОГО", 15, 132, 60, 8, NoStyle},
                {NoControlId, StaticText, "Итого", 150, 72, 58, 8, NoStyle},
                {IdReverseVatLabel, StaticText, "НДС", 150, 92, 60, 8, NoStyle},
                {IdReverseSalesTaxLabel, StaticText, "НП", 150, 112, 60, 8, NoStyle},
                {NoControlId, StaticText, "СУММА", 150, 132, 60, 8, NoStyle},
                {IdDirectSum, StaticText, "0.00", 75, 72, 55, 8, NoStyle},
                {IdDirectVat, StaticText, "0.00", 75, 92, 55, 8, NoStyle},
                {IdDirectSalesTax, StaticText, "0.00", 75, 112, 55, 8, NoStyle},
                {IdDirectTotal, StaticText, "0.00", 75, 132, 55, 8, NoStyle},
                {IdReverseTotal, StaticText, "0.00", 210, 72, 55, 8, NoStyle},
                {IdReverseVat, StaticText, "0.00", 210, 92, 55, 8, NoStyle},
                {IdReverseSalesTax, StaticText, "0.00", 210, 112, 55, 8, NoStyle},
                {IdReverseSum, StaticText, "0.00", 210, 132, 55, 8, NoStyle},
                {NoControlId, StaticText, "С учетом", 150, 28, 32, 8, NoStyle},
                {IdVatCheck, AutoCheckBox, "НДС", 192, 26, 30, 12, TabStop},
                {IdSalesTaxCheck, AutoCheckBox, "НП", 230, 26, 26, 12, TabStop},
                {IdVatRateEdit, Edit, "", 110, 164, 20, 12, RateEdit},
                {IdSalesTaxRateEdit, Edit, "", 200, 164, 20, 12, RateEdit},
                {NoControlId, StaticText, "Ставка НДС, %", 55, 167, 53, 8, NoStyle},
                {NoControlId, StaticText, "Ставка НП, %", 145, 167, 50, 8, NoStyle},
                {IdChangeRatesButton, PushButton, "Изменить", 236, 165, 40, 12, Button | Flat},
                // The birthday's own line; set-up rewrites it from the date.
                {IdBanner, StaticText, "Сегодня день рождения автора!", 8, 181, 260, 9,
                 TextCentered},
            },
    };
}

} // namespace merniks
