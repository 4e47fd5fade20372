#include "resources/ControlIds.h"
#include "resources/Templates.h"

namespace merniks {

// A menu bar of two plain commands, no drop-downs.
MenuTemplate BuildMainMenu() {
    return MenuTemplate{
        .Id = MainMenu,
        .Items =
            {
                {CommandAbout, "&О программе"},
                {CommandExit, "&Выход"},
            },
    };
}

} // namespace merniks
