#include "resources/ProgramResources.h"

#include "resources/MainIcon.h"
#include "resources/Templates.h"

namespace merniks {

const ResourceModule& ProgramResources() {
    static const ResourceModule module{
        {BuildMainWindowDialog(), BuildAboutDialog()},
        {BuildMainMenu()},
        {BuildMainIcon()},
    };
    return module;
}

} // namespace merniks
