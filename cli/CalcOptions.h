#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace merniks {

enum class Variant { Direct, Reverse, Mixed };
enum class OutputFormat { Text, Csv, Json };

// Where amounts come from: an amount on the command line, or the lines of a file ("-" for
// standard input).
struct AmountSource {
    enum class Kind { Amount, File };
    Kind Is;
    std::string_view Text;
};

// What the command line asks for. Percentages are read as the rate fields read them; a rate not
// given is the window's default.
struct CalcOptions {
    Variant Columns = Variant::Mixed;
    OutputFormat Format = OutputFormat::Text;
    std::optional<double> VatPercent;
    std::optional<double> SalesTaxPercent;
    bool ApplyVat = true;
    bool ApplySalesTax = true;
    bool Unbuffered = false; // answer each line as soon as it is read
    bool Strict = false;     // an amount read only in part is an error, not a row
    bool Help = false;
    bool Version = false;
    std::vector<AmountSource> Sources; // in command-line order; none: standard input
};

struct ParsedOptions {
    std::optional<CalcOptions> Options;
    std::string Error; // the usage error when Options is empty
};

ParsedOptions ParseOptions(std::span<const std::string_view> args);

} // namespace merniks
