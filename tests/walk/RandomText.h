#pragma once

#include <random>
#include <string>

namespace merniks::walk {

// Texts a user might type or paste: digits, points, exponents, signs, letters, Cyrillic,
// characters outside the basic plane, spaces; short for typing, up to a megabyte for pasting.
std::string TypedText(std::mt19937_64& random);
std::string PastedText(std::mt19937_64& random);

} // namespace merniks::walk
