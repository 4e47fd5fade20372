/*
 * Pairs the platform layer's text identifiers with their wording, Russian but for OK, in a list
 * built anew on each call.
 */
#include "platform/LayerTexts.h"
#include "resources/Templates.h"

namespace merniks {

std::vector<StringTemplate> BuildLayerStrings() {
    // The %1 in the display message marks where the display's name goes, so a rewording must keep
    // it.
    return {
        {OkButtonText, "OK"},
        {NoFrameText, "Не удалось создать главное окно программы."},
        {NoFormText, "Не удалось создать окно формы."},
        {NoDisplayText, "Негде показать окно программы: не задан ни DISPLAY, ни WAYLAND_DISPLAY."},
        {DisplayNotOpenedText, "Не удалось открыть экран «%1»."},
        {ProgramEndedText, "Программа «Мерникс 2.0» завершила работу."},
        {RunAgainText, "Запустить снова"},
    };
}

} // namespace merniks
