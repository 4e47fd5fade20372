/*
 * Carries one run of the calculator from its arguments to an exit status. Options are parsed, help
 * and version answered and the rates checked before any input is read, so a refusal leaves no rows
 * behind. A single Run then walks the sources in order: each amount passes through Take, which
 * tells the report of a partial read and hands the computed breakdowns to the writer. A failed
 * write or an input error stops the walk, and the two also decide how the output ends and which
 * status is returned, the failed write first.
 */
#include "cli/CalcRun.h"

#include "cli/AmountLines.h"
#include "cli/CalcOptions.h"
#include "cli/ConsoleText.h"
#include "cli/ReadReport.h"
#include "cli/RecordWriter.h"
#include "core/NumberScanner.h"
#include "core/NumberText.h"
#include "core/RatePair.h"
#include "core/Tax.h"

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

namespace merniks {

namespace {

constexpr std::string_view Usage =
    "Usage: merniks-calc [--direct | --reverse | --mixed] [--vat P] [--sales-tax P]\n"
    "                    [--no-vat] [--no-sales-tax] [--format text|csv|json]\n"
    "                    [-u | --unbuffered] [--strict] [-f FILE]... [--] [AMOUNT...]\n"
    "Computes VAT and sales tax as the Merniks window does: each AMOUNT and each line of each\n"
    "FILE (\"-\": standard input), in order; standard input when neither is given. Rates are\n"
    "percentages (default 20 and 5).\n";

// The window's rates at start, and the texts its rate fields hold then.
constexpr double DefaultVatRate = 0.2;
constexpr double DefaultSalesTaxRate = 0.05;
// These stand in for a rate not given only when the pair is checked; the computation takes the
// fractions above, 0.2 and 0.05.
constexpr double DefaultVatPercent = 20;
constexpr double DefaultSalesTaxPercent = 5;

std::string Reason(int error) {
    // An error of 0 would print as a success, so it is shown as an I/O error.
    return std::strerror(error ? error : EIO);
}

std::string CannotWrite(int error) {
    return "merniks-calc: cannot write the output: " + Reason(error) + "\n";
}

// What one run reads: each source in turn, each amount to a row.
class Run {
public:
    // A terminal at either end is enough for line-by-line reading, which also makes Take flush
    // each row.
    Run(const CalcOptions& options, const TaxRates& rates, std::FILE* in, std::FILE* out,
        std::FILE* err)
        : Options(options), Rates(rates), Switches{options.ApplyVat, options.ApplySalesTax},
          Reading(options.Unbuffered || IsTerminal(in) || IsTerminal(out) ? LineReading::EachLine
                                                                          : LineReading::Blocks),
          In(in), Err(err), Writer(options.Format, options.Columns, out),
          Report(err, options.Strict) {}

    int All() {
        std::vector<AmountSource> sources = Options.Sources;
        if (sources.empty())
            sources.push_back({AmountSource::Kind::File, "-"});
        // Counts command-line amounts only, from 1: in "5 -f a 7" the 7 is amount 2, however many
        // lines a holds.
        std::uint64_t amounts = 0;
        std::string inputError;
        for (const AmountSource& source : sources) {
            if (source.Is == AmountSource::Kind::Amount) {
                NumberScanner scanner;
                scanner.Feed(source.Text);
                Take({{}, true, ++amounts},
                     {scanner.Value(), scanner.ReadWhole(), source.Text, true});
            } else {
                inputError = ReadFile(source.Text);
            }
            // Also catches a failed write after a command-line amount, whose result from Take is
            // dropped above.
            if (!inputError.empty() || !Writer.Good())
                break;
        }
        // After an input error the output must not look complete, so JSON then gets no closing
        // bracket. Both calls flush and can fail, hence the second look at the writer below.
        if (Writer.Good())
            inputError.empty() ? Writer.End() : Writer.Abandon();
        Report.Finish();
        if (!Writer.Good()) {
            WriteText(Err, CannotWrite(Writer.Reason()));
            return ExitInputOutput;
        }
        if (!inputError.empty()) {
            WriteText(Err, inputError);
            return ExitInputOutput;
        }
        return Options.Strict && Report.Count() > 0 ? ExitPartlyRead : ExitOk;
    }

private:
    // False once the output cannot be written, which ends the run.
    bool Take(const AmountPlace& place, const AmountLine& line) {
        // Under --strict the amount gets no row, but true keeps the reading going, so that later
        // ones are reported and counted too.
        if (!line.Whole) {
            Report.PartlyRead(place, line.Head, line.HeadIsAll, line.Value);
            if (Options.Strict)
                return true;
        }
        const bool direct = Options.Columns != Variant::Reverse;
        const bool reverse = Options.Columns != Variant::Direct;
        const TaxBreakdown d = direct ? ComputeDirect(line.Value, Rates, Switches) : TaxBreakdown{};
        const TaxBreakdown r =
            reverse ? ComputeReverse(line.Value, Rates, Switches) : TaxBreakdown{};
        if (!Writer.Write(d, r))
            return false;
        // In blocks the row waits in the writer's buffer; otherwise it goes out before the next
        // line is read.
        return Reading == LineReading::Blocks || Writer.Flush();
    }

    // An error message, or empty when every line was read.
    std::string ReadFile(std::string_view name) {
        const bool standardInput = name == "-";
        const std::string path(name);
        std::FILE* file = standardInput ? In : std::fopen(path.c_str(), "rb");
        if (!file)
            return "merniks-calc: cannot open " + path + ": " + Reason(errno) + "\n";
        std::uint64_t lineNumber = 0;
        const AmountPlace place{standardInput ? std::string_view() : name, false, 0};
        const int error = ReadAmountLines(file, Reading, [&](const AmountLine& line) {
            AmountPlace here = place;
            here.Number = ++lineNumber;
            return Take(here, line);
        });
        // The caller owns In, so only a file opened here is closed. The read's result is already
        // held in error, which fclose cannot change.
        if (!standardInput)
            std::fclose(file);
        if (error == 0)
            return {};
        return "merniks-calc: cannot read " + (standardInput ? "standard input" : path) + ": " +
               Reason(error) + "\n";
    }

    // A reference: the options must outlive the Run, as parsed does in RunCalc.
    const CalcOptions& Options;
    TaxRates Rates;
    TaxSwitches Switches;
    LineReading Reading;
    std::FILE* In;
    std::FILE* Err;
    RecordWriter Writer;
    ReadReport Report;
};

} // namespace

int RunCalc(std::span<const std::string_view> args, std::FILE* in, std::FILE* out, std::FILE* err) {
    const ParsedOptions parsed = ParseOptions(args);
    if (!parsed.Options) {
        WriteText(err, "merniks-calc: " + parsed.Error + "\n" + std::string(Usage));
        return ExitUsage;
    }
    const CalcOptions& options = *parsed.Options;
    if (options.Help || options.Version) {
        // The flush brings out a write error, such as a full disk, that buffering would hide.
        if (WriteText(out, options.Help ? Usage : "merniks-calc 2.0\n") && std::fflush(out) == 0)
            return ExitOk;
        WriteText(err, CannotWrite(errno));
        return ExitInputOutput;
    }

    const double vatPercent = options.VatPercent.value_or(DefaultVatPercent);
    const double salesTaxPercent = options.SalesTaxPercent.value_or(DefaultSalesTaxPercent);
    if (RatePairRefused(vatPercent, salesTaxPercent)) {
        WriteText(err, "merniks-calc: " + std::string(RateSumRefused) + "\n");
        return ExitRatesRefused;
    }
    const TaxRates rates{options.VatPercent ? PercentToRate(*options.VatPercent) : DefaultVatRate,
                         options.SalesTaxPercent ? PercentToRate(*options.SalesTaxPercent)
                                                 : DefaultSalesTaxRate};
    return Run(options, rates, in, out, err).All();
}

} // namespace merniks
