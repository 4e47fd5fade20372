#pragma once

#include "platform/ResourceTypes.h"

#include <windows.h>

#include <string>

namespace merniks::win32 {

// A resource id as the Win32 resource calls take it; keeps the wide name alive.
class ResourceName {
public:
    explicit ResourceName(const ResourceId& id);
    LPCWSTR Get() const { return Number != 0 ? MAKEINTRESOURCEW(Number) : Name.c_str(); }

private:
    std::wstring Name;
    WORD Number = 0;
};

} // namespace merniks::win32
