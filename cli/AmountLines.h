#pragma once

#include "cli/AmountScanner.h"
#include "core/NumberText.h"

#include <array>
#include <cstdio>
#include <string_view>

namespace merniks {

// Calls onAmount with the value of each line of in (the last one may lack its line feed), read
// by the window's rule. Lines of any length and any bytes, NUL and invalid UTF-8 included.
// False when reading failed. A template, so that the call per line is inlined.
template <class OnAmount> bool ReadAmountLines(std::FILE* in, OnAmount&& onAmount) {
    std::array<char, 1 << 16> block;
    AmountScanner scanner;
    bool lineOpen = false; // a line began in an earlier block and is in the scanner
    while (true) {
        const std::size_t got = std::fread(block.data(), 1, block.size(), in);
        if (got == 0)
            break;
        std::string_view rest(block.data(), got);
        while (!rest.empty()) {
            const std::size_t end = rest.find('\n');
            if (end == std::string_view::npos) {
                scanner.Feed(rest);
                lineOpen = true;
                break;
            }
            const std::string_view line = rest.substr(0, end);
            if (lineOpen) {
                scanner.Feed(line);
                onAmount(scanner.Finish());
                lineOpen = false;
            } else {
                // A whole line in the block: read it in place.
                onAmount(ReadNumber(line));
            }
            rest.remove_prefix(end + 1);
        }
    }
    if (lineOpen)
        onAmount(scanner.Finish());
    return std::ferror(in) == 0;
}

} // namespace merniks
