#include "cli/AmountLines.h"

#include "cli/AmountScanner.h"
#include "core/NumberText.h"

#include <array>
#include <string_view>

namespace merniks {

bool ReadAmountLines(std::FILE* in, const std::function<void(double)>& onAmount) {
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
