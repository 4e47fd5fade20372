#pragma once

#include <cstdio>
#include <string_view>

namespace merniks {

// Whether stream is a terminal (on Windows, a console).
bool IsTerminal(std::FILE* stream);

// Writes UTF-8 text to stream: on Windows, a console gets it through the console's own wide
// text call, so that Cyrillic shows whatever its code page; anything else gets the bytes. False
// when the write failed, with errno saying why.
bool WriteText(std::FILE* stream, std::string_view text);

} // namespace merniks
