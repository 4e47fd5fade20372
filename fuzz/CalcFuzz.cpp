// merniks-calc on any bytes: a line fed to its reader in pieces reads as ReadNumber reads the
// whole line, and the whole program, given the bytes as its arguments (split at NUL) and as its
// standard input, ends with one of its exit statuses.

#include "Require.h"

#include "checks/SameDouble.h"
#include "cli/CalcRun.h"
#include "core/NumberScanner.h"
#include "core/NumberText.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace merniks::fuzz {
namespace {

void ScannerReadsAsReadNumber(std::string_view text, std::size_t piece) {
    NumberScanner scanner;
    for (std::size_t at = 0; at < text.size(); at += piece)
        scanner.Feed(text.substr(at, piece));
    const double got = scanner.Value();
    const double expected = ReadNumber(text);
    char detail[128];
    std::snprintf(detail, sizeof detail, "pieces of %zu: %a, ReadNumber %a", piece, got, expected);
    Require(test::SameDouble(got, expected), "the line reader reads as ReadNumber", detail);
}

void ProgramEndsWithItsStatus(std::string_view bytes) {
    std::vector<std::string_view> args;
    for (std::size_t at = 0; at <= bytes.size();) {
        const std::size_t end = std::min(bytes.find('\0', at), bytes.size());
        args.push_back(bytes.substr(at, end - at));
        at = end + 1;
    }
    // Files it would be told to read are the machine's, some of them endless.
    for (const std::string_view arg : args)
        if (arg.starts_with("-f") || arg.starts_with("--file"))
            return;
    std::string input(bytes);
    std::FILE* in = fmemopen(input.data(), input.size(), "rb");
    std::FILE* out = std::fopen("/dev/null", "wb");
    const int status = RunCalc(args, in, out, out);
    std::fclose(in);
    std::fclose(out);
    Require(status >= ExitOk && status <= ExitPartlyRead, "merniks-calc ends with its status",
            std::to_string(status));
}

} // namespace
} // namespace merniks::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    const std::size_t piece = 1 + data[0] % 16;
    const std::string_view rest(reinterpret_cast<const char*>(data) + 1, size - 1);
    merniks::fuzz::ScannerReadsAsReadNumber(rest, piece);
    merniks::fuzz::ProgramEndsWithItsStatus(rest);
    return 0;
}
