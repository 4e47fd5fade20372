/*
 * Runs the command from its arguments to an exit status. RunCalc settles usage errors, help or
 * version, and refused rates first, so that none of these cases puts a record in the output. Each
 * amount then goes through one lambda that computes the requested columns and hands them to the
 * RecordWriter. The writer gets Begin before the first record and End after the last, and only
 * then is its success checked.
 */
#include "cli/CalcRun.h"

#include "cli/AmountLines.h"
#include "cli/CalcOptions.h"
#include "cli/RecordWriter.h"
#include "core/NumberText.h"
#include "core/RatePair.h"
#include "core/Tax.h"

#include <cerrno>
#include <cstring>
#include <string>

namespace merniks {

namespace {

constexpr std::string_view Usage =
    "Usage: merniks-calc [--direct | --reverse | --mixed] [--vat P] [--sales-tax P]\n"
    "                    [--no-vat] [--no-sales-tax] [--format text|csv|json] [--] [AMOUNT...]\n"
    "Computes VAT and sales tax as the Merniks window does: each AMOUNT, or each line of\n"
    "standard input when none is given. Rates are percentages (default 20 and 5).\n";

// The window's rates at start, and the texts its rate fields hold then.
constexpr double DefaultVatRate = 0.2;
constexpr double DefaultSalesTaxRate = 0.05;
// These percentages go into the rate pair check, the rates above into the calculation. A changed
// default has to change in both, and in the Usage text.
constexpr double DefaultVatPercent = 20;
constexpr double DefaultSalesTaxPercent = 5;

void Print(std::FILE* to, std::string_view text) {
    std::fwrite(text.data(), 1, text.size(), to);
}

} // namespace

int RunCalc(std::span<const std::string_view> args, std::FILE* in, std::FILE* out, std::FILE* err) {
    const ParsedOptions parsed = ParseOptions(args);
    if (!parsed.Options) {
        Print(err, "merniks-calc: " + parsed.Error + "\n");
        Print(err, Usage);
        return ExitUsage;
    }
    const CalcOptions& options = *parsed.Options;
    if (options.Help || options.Version) {
        // Help wins when both are given.
        Print(out, options.Help ? Usage : "merniks-calc 2.0\n");
        return std::fflush(out) == 0 ? ExitOk : ExitInputOutput;
    }

    const double vatPercent = options.VatPercent.value_or(DefaultVatPercent);
    const double salesTaxPercent = options.SalesTaxPercent.value_or(DefaultSalesTaxPercent);
    if (RatePairRefused(vatPercent, salesTaxPercent)) {
        Print(err, std::string(RateSumRefused) + "\n");
        return ExitRatesRefused;
    }
    // A given percentage is converted, while a missing one takes the constant rate without
    // conversion.
    const TaxRates rates{options.VatPercent ? PercentToRate(*options.VatPercent) : DefaultVatRate,
                         options.SalesTaxPercent ? PercentToRate(*options.SalesTaxPercent)
                                                 : DefaultSalesTaxRate};
    const TaxSwitches switches{options.ApplyVat, options.ApplySalesTax};

    RecordWriter writer(options.Format, options.Columns, out);
    const bool direct = options.Columns != Variant::Reverse;
    const bool reverse = options.Columns != Variant::Direct;
    const auto compute = [&](double amount) {
        // A column not asked for is passed as an empty breakdown; the writer was built with the
        // same Columns and skips it.
        const TaxBreakdown d = direct ? ComputeDirect(amount, rates, switches) : TaxBreakdown{};
        const TaxBreakdown r = reverse ? ComputeReverse(amount, rates, switches) : TaxBreakdown{};
        writer.Write(d, r);
    };
    writer.Begin();
    bool readOk = true;
    if (options.Amounts.empty())
        readOk = ReadAmountLines(in, compute);
    else
        for (const std::string_view amount : options.Amounts)
            compute(ReadNumber(amount));
    // Runs after a failed read too: it closes a JSON array and writes out the buffered records
    // already computed.
    writer.End();
    if (!readOk) {
        Print(err, "merniks-calc: cannot read standard input\n");
        return ExitInputOutput;
    }
    // Asked after End, whose final flush can still fail.
    if (!writer.Good()) {
        Print(err,
              std::string("merniks-calc: cannot write the output: ") + std::strerror(errno) + "\n");
        return ExitInputOutput;
    }
    return ExitOk;
}

} // namespace merniks
