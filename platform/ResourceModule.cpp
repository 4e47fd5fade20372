/*
 * Searches a program's dialogs, menus, icons and texts one after another by key, so of two entries
 * with the same key the first one listed is found.
 */
#include "platform/ResourceTypes.h"

namespace merniks {

namespace {

// Plain loops: the library's find_if is unrolled fourfold for lists of one or two.
template <typename T, typename Key, typename Wanted>
const T* FindBy(const std::vector<T>& list, Key T::*key, const Wanted& wanted) {
    for (const T& item : list)
        if (item.*key == wanted)
            return &item;
    return nullptr;
}

} // namespace

// The result points into the module's list and dies with it; a name never equals a number.
const DialogTemplate* ResourceModule::FindDialog(ResourceId id) const {
    return FindBy(Dialogs, &DialogTemplate::Id, id);
}

const MenuTemplate* ResourceModule::FindMenu(int id) const {
    return FindBy(Menus, &MenuTemplate::Id, id);
}

const IconTemplate* ResourceModule::FindIcon(std::string_view name) const {
    return FindBy(Icons, &IconTemplate::Name, name);
}

// An id whose text is empty looks the same as an unknown one.
std::string_view ResourceModule::FindString(int id) const {
    const StringTemplate* found = FindBy(Strings, &StringTemplate::Id, id);
    return found != nullptr ? found->Text : std::string_view();
}

} // namespace merniks
