/*
 * Turns the command line's arguments into one settings object, or into an error text when one of
 * them can't be used. A single pass from left to right sorts each argument into an amount, an
 * input source, a switch or an option with a value, by comparing it with small tables of names.
 * Options that need a value may also use up the argument after them, so the pass and the value
 * lookup share one position. The first problem ends the parse, and no settings are returned then.
 */
#include "cli/CalcOptions.h"

#include "core/NumberScanner.h"

namespace merniks {

namespace {

struct VariantName {
    std::string_view Option;
    Variant Value;
};
constexpr VariantName VariantNames[] = {
    {"--direct", Variant::Direct}, {"--reverse", Variant::Reverse}, {"--mixed", Variant::Mixed}};

struct FormatName {
    std::string_view Name;
    OutputFormat Value;
};
constexpr FormatName FormatNames[] = {
    {"text", OutputFormat::Text}, {"csv", OutputFormat::Csv}, {"json", OutputFormat::Json}};

// Options that take no value, and the setting each turns on or off.
struct FlagName {
    std::string_view Long;
    // Empty when the option has no short form; the matching loop then compares the long one alone.
    std::string_view Short;
    // A pointer to member, so one loop can set whichever bool of CalcOptions the row names.
    bool CalcOptions::*Setting;
    bool Value;
};
constexpr FlagName FlagNames[] = {
    {"--help", "-h", &CalcOptions::Help, true},
    {"--version", "", &CalcOptions::Version, true},
    {"--no-vat", "", &CalcOptions::ApplyVat, false},
    {"--no-sales-tax", "", &CalcOptions::ApplySalesTax, false},
    {"--unbuffered", "-u", &CalcOptions::Unbuffered, true},
    {"--strict", "", &CalcOptions::Strict, true},
};

ParsedOptions Refuse(std::string error) {
    return {std::nullopt, std::move(error)};
}

// An option's value: after "=" (or right after a short option) in the same argument, else the
// next argument, which must not look like an option of its own: "--vat --direct" is a slip.
class Arguments {
public:
    explicit Arguments(std::span<const std::string_view> args) : Args(args) {}
    bool Done() const { return At >= Args.size(); }
    // Has no bounds check: call it only while Done() is false.
    std::string_view Next() { return Args[At++]; }
    // The value of the option named, whose own text is arg; Error set when it has none.
    std::string_view ValueOf(std::string_view name, std::string_view arg) {
        // Text attached to the name is the value: "--vat=18" skips 5 + 1 characters and gives
        // "18", "-fFILE" skips 2 and gives "FILE". "--file=" gives an empty value and leaves the
        // next argument alone.
        if (arg.size() > name.size())
            return arg.substr(name.size() + (name.starts_with("--") ? 1 : 0));
        // Only a leading "--" is refused, so "--vat -5" takes "-5" and "--file -" takes "-" as the
        // value.
        if (Done() || Args[At].starts_with("--")) {
            Error = std::string(name) + " needs a value" +
                    (Done() ? "" : ", not the option \"" + std::string(Args[At]) + "\"");
            return {};
        }
        return Next();
    }
    // Tells a missing value from an empty one, since ValueOf returns an empty view for both.
    std::string Error;

private:
    std::span<const std::string_view> Args;
    std::size_t At = 0;
};

// "--vat" and "--vat=18" name the option, "-f" and "-fFILE" the short one; "--vatx" does not.
bool Names(std::string_view arg, std::string_view name) {
    if (name.empty() || !arg.starts_with(name))
        return false;
    return arg.size() == name.size() || !name.starts_with("--") || arg[name.size()] == '=';
}

// A rate is a plain number, all of it: a typo must not become 0 %.
std::optional<double> PlainNumber(std::string_view text) {
    NumberScanner scanner;
    scanner.Feed(text);
    if (!scanner.ReadWhole())
        return std::nullopt;
    return scanner.Value();
}

} // namespace

ParsedOptions ParseOptions(std::span<const std::string_view> args) {
    CalcOptions options;
    // Keeps the option as typed: repeating the same variant is accepted, a different one is
    // refused with both names in the message.
    std::optional<std::string_view> variantGiven;
    Arguments rest(args);
    bool optionsEnded = false;
    while (!rest.Done()) {
        const std::string_view arg = rest.Next();
        // Must come before the tests for a leading "-", or a lone "-" would end as an unknown
        // option. After "--" it is an amount.
        if (arg == "-" && !optionsEnded) {
            options.Sources.push_back({AmountSource::Kind::File, arg});
            continue;
        }
        if (optionsEnded || !arg.starts_with('-')) {
            options.Sources.push_back({AmountSource::Kind::Amount, arg});
            continue;
        }
        if (arg == "--") {
            optionsEnded = true;
            continue;
        }
        bool matched = false;
        for (const FlagName& flag : FlagNames)
            if (arg == flag.Long || (!flag.Short.empty() && arg == flag.Short)) {
                // Parsing goes on after "--help" too, so a bad argument later in the line still
                // gives an error.
                options.*flag.Setting = flag.Value;
                matched = true;
            }
        for (const VariantName& v : VariantNames) {
            if (arg != v.Option)
                continue;
            if (variantGiven && *variantGiven != arg)
                return Refuse(std::string(*variantGiven) + " and " + std::string(arg) +
                              " exclude each other");
            variantGiven = arg;
            options.Columns = v.Value;
            matched = true;
        }
        if (matched)
            continue;
        for (const std::string_view name : {"--vat", "--sales-tax", "--format", "--file", "-f"}) {
            if (!Names(arg, name))
                continue;
            // May move past the next argument, which keeps the 18 of "--vat 18" from being read as
            // an amount.
            const std::string_view value = rest.ValueOf(name, arg);
            if (!rest.Error.empty())
                return Refuse(rest.Error);
            matched = true;
            if (name == "--file" || name == "-f") {
                options.Sources.push_back({AmountSource::Kind::File, value});
            } else if (name == "--format") {
                const FormatName* found = nullptr;
                for (const FormatName& f : FormatNames)
                    if (f.Name == value)
                        found = &f;
                // The comparison is exact, so "CSV" is refused.
                if (!found)
                    return Refuse("--format takes text, csv or json, not \"" + std::string(value) +
                                  "\"");
                options.Format = found->Value;
            } else {
                const std::optional<double> percent = PlainNumber(value);
                if (!percent)
                    return Refuse(std::string(name) +
                                  " takes a percentage such as 20 or 4.5, not \"" +
                                  std::string(value) + "\"");
                (name == "--vat" ? options.VatPercent : options.SalesTaxPercent) = percent;
            }
            break;
        }
        if (!matched)
            return Refuse("unknown option \"" + std::string(arg) +
                          "\" (an amount that starts with \"-\" goes after \"--\")");
    }
    return {std::move(options), {}};
}

} // namespace merniks
