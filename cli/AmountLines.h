#pragma once

#include <cstdio>
#include <functional>

namespace merniks {

// Calls onAmount with the value of each line of in (the last one may lack its line feed), read
// by the window's rule. Lines of any length and any bytes, NUL and invalid UTF-8 included.
// False when reading failed.
bool ReadAmountLines(std::FILE* in, const std::function<void(double)>& onAmount);

} // namespace merniks
