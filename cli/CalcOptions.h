#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace merniks {

enum class Variant { Direct, Reverse, Mixed };
enum class OutputFormat { Text, Csv, Json };

// What the command line asks for. Percentages are read as the rate fields read them; a rate not
// given is the window's default.
struct CalcOptions {
    Variant Columns = Variant::Mixed;
    OutputFormat Format = OutputFormat::Text;
    std::optional<double> VatPercent;
    std::optional<double> SalesTaxPercent;
    bool ApplyVat = true;
    bool ApplySalesTax = true;
    bool Help = false;
    bool Version = false;
    std::vector<std::string_view> Amounts; // none: one amount per line of standard input
};

struct ParsedOptions {
    std::optional<CalcOptions> Options;
    std::string Error; // the usage error when Options is empty
};

ParsedOptions ParseOptions(std::span<const std::string_view> args);

} // namespace merniks
