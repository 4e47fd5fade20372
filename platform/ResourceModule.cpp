#include "platform/ResourceTypes.h"

#include <algorithm>

namespace merniks {

const DialogTemplate* ResourceModule::FindDialog(ResourceId id) const {
    auto it = std::find_if(Dialogs.begin(), Dialogs.end(),
                           [&](const DialogTemplate& d) { return d.Id == id; });
    return it == Dialogs.end() ? nullptr : &*it;
}

const MenuTemplate* ResourceModule::FindMenu(int id) const {
    auto it =
        std::find_if(Menus.begin(), Menus.end(), [&](const MenuTemplate& m) { return m.Id == id; });
    return it == Menus.end() ? nullptr : &*it;
}

const IconTemplate* ResourceModule::FindIcon(std::string_view name) const {
    auto it = std::find_if(Icons.begin(), Icons.end(),
                           [&](const IconTemplate& i) { return i.Name == name; });
    return it == Icons.end() ? nullptr : &*it;
}

} // namespace merniks
