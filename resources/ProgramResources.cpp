#include "resources/ProgramResources.h"

#include "resources/MainIcon.h"
#include "resources/Templates.h"

#include <utility>

namespace merniks {

namespace {

// Each built template moved into its list: a list made from braces would copy them all.
template <typename T, typename... Built> std::vector<T> MovedInto(Built&&... built) {
    std::vector<T> list(sizeof...(Built));
    std::size_t at = 0;
    ((list[at++] = std::forward<Built>(built)), ...);
    return list;
}

} // namespace

const ResourceModule& ProgramResources() {
    static const ResourceModule module{
        MovedInto<DialogTemplate>(BuildMainWindowDialog(), BuildAboutDialog()),
        MovedInto<MenuTemplate>(BuildMainMenu()),
        MovedInto<IconTemplate>(BuildMainIcon()),
        BuildLayerStrings(),
    };
    return module;
}

} // namespace merniks
