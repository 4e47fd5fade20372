/*
 * Builds the About box as plain data: a centred block of text with an OK button below it. Nothing
 * is displayed here; the template is returned by value, and its texts are string literals that
 * last for the whole run.
 */
#include "resources/ControlIds.h"
#include "resources/Templates.h"

namespace merniks {

namespace {

// The line feeds are the line breaks of the label; in the resource script they become \n escapes.
constexpr std::string_view AboutText = "Мерникс 2.0\n"
                                       "\n"
                                       "Программа для расчета сумм с учетом НДС и НП\n"
                                       "\n"
                                       "Автор: Иван Кузнецов\n"
                                       "kuznetsov@example.ru";

} // namespace

DialogTemplate BuildAboutDialog() {
    using enum ControlKind;
    // The button is centred, with 50 units on either side in a width of 150, and starts 4 units
    // below the text, which ends at 60.
    return DialogTemplate{
        .Id = AboutTemplate,
        .X = 98,
        .Y = 27,
        .Cx = 150,
        .Cy = 82,
        .FontName = DialogFontName,
        .FontPoints = DialogFontPoints,
        .Caption = "О программе",
        .Style = Popup | Visible | Caption | ModalFrame | ContextHelp | SetFont | Look3D,
        .Controls =
            {
                {IdAboutOk, PushButton, "OK", 50, 64, 50, 14, TabStop | TextCentered},
                {IdAboutText, StaticText, AboutText, 0, 0, 145, 60, TextCentered},
            },
    };
}

} // namespace merniks
