/*
 * Stores a numeric id in Number or a widened text id in Name, where Get finds it.
 */
#include "platform/win32/ResourceName.h"

#include "platform/win32/WideText.h"

#include <variant>

namespace merniks::win32 {

ResourceName::ResourceName(const ResourceId& id) {
    if (const int* number = std::get_if<int>(&id))
        Number = static_cast<WORD>(*number);
    else
        Name = ToWide(std::get<std::string_view>(id));
}

} // namespace merniks::win32
