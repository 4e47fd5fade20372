#pragma once

#include <cstdio>
#include <span>
#include <string_view>

namespace merniks {

// Exit statuses of merniks-calc.
inline constexpr int ExitOk = 0;
inline constexpr int ExitRatesRefused = 1;
inline constexpr int ExitUsage = 2;
inline constexpr int ExitInputOutput = 3;
inline constexpr int ExitPartlyRead = 4; // under --strict, an amount that is not wholly a number

// The whole program: args without the program's name.
int RunCalc(std::span<const std::string_view> args, std::FILE* in, std::FILE* out, std::FILE* err);

} // namespace merniks
