#pragma once

// Writes the program's templates, menu and icon as a resource script for windres, so the
// Windows executable carries them as real resources under the same names and numbers.

#include "platform/ResourceTypes.h"

#include <string>
#include <string_view>

namespace merniks::win32 {

// A string literal of the script: UTF-8, with quotes doubled and line feeds escaped.
std::string ScriptString(std::string_view utf8);

std::string DialogScript(const DialogTemplate& dialog);
std::string MenuScript(const MenuTemplate& menu);
std::string IconScript(std::string_view name, std::string_view icoPath);

// The first lines of the script: its strings are UTF-8, its resources Russian (1049).
inline constexpr std::string_view ScriptCodePage = "#pragma code_page(65001)\n";
inline constexpr std::string_view ScriptLanguage = "LANGUAGE 0x19, 0x01\n";

} // namespace merniks::win32
