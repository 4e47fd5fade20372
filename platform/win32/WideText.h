#pragma once

// The layer speaks UTF-8; the Win32 calls take UTF-16. Conversions happen here only.

#include <string>
#include <string_view>

namespace merniks::win32 {

std::wstring ToWide(std::string_view utf8);
std::string ToUtf8(std::wstring_view wide);

} // namespace merniks::win32
