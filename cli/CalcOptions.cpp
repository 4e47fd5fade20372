/*
 * Turns the argument list into CalcOptions or a single usage error. ParseOptions walks the list
 * once through Arguments, whose position moves on with each Next, and an option that needs a value
 * may take the following argument too. Plain flags are tried first, then the column variants, then
 * the options with values; what none of them accepts is refused. The first error ends the parse,
 * and Refuse leaves Options empty so that the caller can tell.
 */
#include "cli/CalcOptions.h"

#include "core/NumberText.h"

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

// An option's value: after "=" in the same argument, else the next argument.
class Arguments {
public:
    explicit Arguments(std::span<const std::string_view> args) : Args(args) {}
    bool Done() const { return At >= Args.size(); }
    // Call only while Done() is false; the index is not checked.
    std::string_view Next() { return Args[At++]; }
    // Relies on Names(arg, name) being true: a longer arg then has "=" right after the name, so
    // "--vat=18" yields "18" from position 6. "--vat=" yields an empty value, not a missing one,
    // and a following argument is taken even if it starts with "-".
    std::optional<std::string_view> ValueOf(std::string_view name, std::string_view arg) {
        if (arg.size() > name.size())
            return arg.substr(name.size() + 1);
        if (Done())
            return std::nullopt;
        return Next();
    }

private:
    std::span<const std::string_view> Args;
    std::size_t At = 0;
};

// "--vat" and "--vat=18" name the option; "--vatx" does not.
bool Names(std::string_view arg, std::string_view name) {
    return arg == name ||
           (arg.size() > name.size() && arg.starts_with(name) && arg[name.size()] == '=');
}

ParsedOptions Refuse(std::string error) {
    return {std::nullopt, std::move(error)};
}

} // namespace

ParsedOptions ParseOptions(std::span<const std::string_view> args) {
    CalcOptions options;
    std::optional<std::string_view> variantGiven;
    Arguments rest(args);
    bool optionsEnded = false;
    while (!rest.Done()) {
        const std::string_view arg = rest.Next();
        if (optionsEnded || !arg.starts_with('-')) {
            // Only a view is stored, so the argument's characters must outlive the options.
            options.Amounts.push_back(arg);
            continue;
        }
        // Special only the first time; a second "--" is an amount.
        if (arg == "--") {
            optionsEnded = true;
            continue;
        }
        if (arg == "--help" || arg == "-h") {
            // Parsing goes on, so an unknown option after --help is still refused.
            options.Help = true;
            continue;
        }
        if (arg == "--version") {
            options.Version = true;
            continue;
        }
        if (arg == "--no-vat") {
            options.ApplyVat = false;
            continue;
        }
        if (arg == "--no-sales-tax") {
            options.ApplySalesTax = false;
            continue;
        }
        bool matched = false;
        for (const VariantName& v : VariantNames) {
            if (arg != v.Option)
                continue;
            // Repeating the same variant is accepted; two different ones are refused, even when
            // one names the default.
            if (variantGiven && *variantGiven != arg)
                return Refuse(std::string(*variantGiven) + " and " + std::string(arg) +
                              " exclude each other");
            variantGiven = arg;
            options.Columns = v.Value;
            matched = true;
        }
        if (matched)
            continue;
        // An argument matches at most one of these names, so only one pass can consume a value. A
        // repeated option overwrites the earlier value.
        for (const std::string_view name : {"--vat", "--sales-tax", "--format"}) {
            if (!Names(arg, name))
                continue;
            const auto value = rest.ValueOf(name, arg);
            if (!value)
                return Refuse(std::string(name) + " needs a value");
            if (name == "--format") {
                const FormatName* found = nullptr;
                for (const FormatName& f : FormatNames)
                    if (f.Name == *value)
                        found = &f;
                if (!found)
                    return Refuse("--format takes text, csv or json, not \"" + std::string(*value) +
                                  "\"");
                options.Format = found->Value;
            } else {
                // Read as the rate field reads what is typed into it.
                (name == "--vat" ? options.VatPercent : options.SalesTaxPercent) =
                    ReadNumber(*value);
            }
            matched = true;
        }
        if (!matched)
            return Refuse("unknown option \"" + std::string(arg) +
                          "\" (an amount that starts with \"-\" goes after \"--\")");
    }
    return {std::move(options), {}};
}

} // namespace merniks
