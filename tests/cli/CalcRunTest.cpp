// merniks-calc as a whole: options, formats, exit statuses and messages.

#include "cli/CalcRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace merniks {
namespace {

// Runs the calculator inside the test process through RunCalc and checks its exit status, standard
// output and standard error, as whole texts or by their beginnings. RunWith feeds arguments and an
// input string through memory streams and returns an Outcome that owns both captured texts. Two
// tables drive the parameterized tests, one of accepted command lines and one of refused ones;
// separate tests cover input files, amounts read in part, strict mode and failing writes. FileWith
// prepares files in the temporary directory, and Totals cuts CSV output down to its first column
// for comparison.
struct Outcome {
    int Status;
    std::string Out;
    std::string Err;
};

// Takes ownership of a buffer that open_memstream allocated with malloc, hence free and not
// delete. The copy goes by size, so a zero byte in the output would still reach the comparison.
// Call it once per buffer, after its stream is closed.
std::string Drain(char* data, std::size_t size) {
    std::string text(data, size);
    std::free(data);
    return text;
}

Outcome RunWith(const std::vector<std::string_view>& args, const std::string& input = "") {
    // fmemopen asks for a writable pointer, but the mode only reads, so the const string is not
    // changed. The stream works on the string's own bytes, which must outlive it.
    std::FILE* in = fmemopen(const_cast<char*>(input.data()), input.size(), "rb");
    char* outData = nullptr;
    char* errData = nullptr;
    std::size_t outSize = 0;
    std::size_t errSize = 0;
    std::FILE* out = open_memstream(&outData, &outSize);
    std::FILE* err = open_memstream(&errData, &errSize);
    const int status = RunCalc(args, in, out, err);
    std::fclose(in);
    // open_memstream sets the pointer and the size only on a flush or close, so both streams are
    // closed before Drain looks at them.
    std::fclose(out);
    std::fclose(err);
    return {status, Drain(outData, outSize), Drain(errData, errSize)};
}

struct OutputCase {
    const char* Name;
    std::vector<std::string_view> Args;
    // What standard input holds; it supplies the amounts when Args names none.
    std::string Input;
    std::string Expected;
    std::string Err = ""; // what was read only in part
};

// The first case fixes the default rates: 20 % of 100 is 20.00, and 5 % of the 120 with VAT is
// 6.00, so the gross is 126.00. Backwards, 100 / 1.26 gives 79.37 net, 15.87 VAT and 4.76 sales
// tax, which add up to 100.00 again.
const OutputCase OutputCases[] = {
    {"MixedIsTheDefault",
     {"100"},
     "",
     "direct_net         100.00\n"
     "direct_vat         20.00\n"
     "direct_sales_tax   6.00\n"
     "direct_gross       126.00\n"
     "reverse_gross      100.00\n"
     "reverse_vat        15.87\n"
     "reverse_sales_tax  4.76\n"
     "reverse_net        79.37\n"},
    // Rates read as the rate fields read them, and one switched off.
    {"ReverseWithRatesAndNoSalesTax",
     {"--reverse", "--vat", "18", "--sales-tax=4", "--no-sales-tax", "118", "5.5"},
     "",
     "reverse_gross      118.00\n"
     "reverse_vat        18.00\n"
     "reverse_sales_tax  0.00\n"
     "reverse_net        100.00\n"
     "\n"
     "reverse_gross      5.50\n"
     "reverse_vat        0.84\n"
     "reverse_sales_tax  0.00\n"
     "reverse_net        4.66\n"},
    // Standard input when no amount is given: the window's reading, inf and переполнение.
    {"CsvFromStandardInput",
     {"--format", "csv", "--direct"},
     "4.25\n12abc\n-5\n1e999\n1e300\n",
     "direct_net,direct_vat,direct_sales_tax,direct_gross\n"
     "4.25,0.85,0.26,5.36\n"
     "12.00,2.40,0.72,15.12\n"
     "0.00,0.00,0.00,0.00\n"
     "inf,inf,inf,inf\n"
     "переполнение,переполнение,переполнение,переполнение\n",
     "merniks-calc: line 2: \"12abc\" read as 12\nmerniks-calc: line 3: \"-5\" read as 0\n"},
    {"CsvHeaderWithoutAmounts",
     {"--format=csv"},
     "",
     "direct_net,direct_vat,direct_sales_tax,direct_gross,"
     "reverse_gross,reverse_vat,reverse_sales_tax,reverse_net\n"},
    // A rate of 0 applied to an infinite amount has no product.
    {"JsonWithTheSameFieldNames",
     {"--format", "json", "--direct", "--vat", "0", "--", "100", "1e999"},
     "",
     "[\n"
     "{\"direct_net\": \"100.00\", \"direct_vat\": \"0.00\", \"direct_sales_tax\": \"5.00\", "
     "\"direct_gross\": \"105.00\"},\n"
     "{\"direct_net\": \"inf\", \"direct_vat\": \"переполнение\", \"direct_sales_tax\": "
     "\"переполнение\", \"direct_gross\": \"переполнение\"}\n"
     "]\n"},
    {"JsonWithoutAmounts", {"--format", "json"}, "", "[\n]\n"},
    // After "--" a leading "-" is an amount, and reads as 0 as in the window.
    {"DashAmountAfterEndOfOptions",
     {"--direct", "--no-vat", "--no-sales-tax", "--format", "csv", "--", "-5", "--direct"},
     "",
     "direct_net,direct_vat,direct_sales_tax,direct_gross\n0.00,0.00,0.00,0.00\n"
     "0.00,0.00,0.00,0.00\n",
     "merniks-calc: amount 1: \"-5\" read as 0\nmerniks-calc: amount 2: \"--direct\" read as 0\n"},
    // A typed 35 % is 35 * 0.01, one unit above 35 / 100, and that shows in the cents.
    {"PercentBecomesRateByOneProduct",
     {"--direct", "--vat", "35", "--no-sales-tax", "--format", "csv", "0.30"},
     "",
     "direct_net,direct_vat,direct_sales_tax,direct_gross\n0.30,0.11,0.00,0.41\n"},
};

class Output : public ::testing::TestWithParam<OutputCase> {};

TEST_P(Output, IsTheWindowsTexts) {
    const Outcome got = RunWith(GetParam().Args, GetParam().Input);
    EXPECT_EQ(got.Status, ExitOk) << got.Err;
    EXPECT_EQ(got.Out, GetParam().Expected);
    EXPECT_EQ(got.Err, GetParam().Err);
}

// The lambda makes Name the last part of the test's name. GoogleTest accepts only letters, digits
// and underscores there and needs the names to be unique within the table.
INSTANTIATE_TEST_SUITE_P(Cases, Output, ::testing::ValuesIn(OutputCases),
                         [](const auto& info) { return std::string(info.param.Name); });

struct RefusedCase {
    const char* Name;
    std::vector<std::string_view> Args;
    int Status;
    // Only the beginning of the message is compared, so a case can stop before the wording it does
    // not care about.
    std::string ErrorStart;
};

// The limit itself is refused: 60 + 40 is exactly 100, and so is 95 with the default sales tax of
// 5. Switching a tax off does not take its rate out of the sum: 99 + 5 is refused even with
// --no-sales-tax.
const RefusedCase RefusedCases[] = {
    // The rate editor's check, with the fields' default texts for a rate not given.
    {"SumOf100",
     {"--vat", "60", "--sales-tax", "40", "1"},
     ExitRatesRefused,
     "merniks-calc: Сумма процентных ставок не может превышать 100%\nДаже в нашей стране... :)\n"},
    {"SumWithDefaultSalesTax", {"--vat", "95", "1"}, ExitRatesRefused, "merniks-calc: Сумма"},
    {"RefusedEvenWhenSwitchedOff",
     {"--vat", "99", "--no-sales-tax", "1"},
     ExitRatesRefused,
     "merniks-calc: Сумма"},
    {"InfiniteRate", {"--sales-tax", "1e999", "1"}, ExitRatesRefused, "merniks-calc: Сумма"},
    // A rate must be all number: a typo is no 0 %.
    {"RateWord", {"--vat", "abc", "1"}, ExitUsage, "merniks-calc: --vat takes a percentage"},
    {"RateWithSpace", {"--vat", " 20", "1"}, ExitUsage, "merniks-calc: --vat takes a percentage"},
    {"NegativeRate", {"--vat=-5", "1"}, ExitUsage, "merniks-calc: --vat takes a percentage"},
    {"TwoPoints",
     {"--sales-tax", "5.5.5", "1"},
     ExitUsage,
     "merniks-calc: --sales-tax takes a percentage such as 20 or 4.5, not \"5.5.5\""},
    {"EmptyRate", {"--sales-tax=", "1"}, ExitUsage, "merniks-calc: --sales-tax takes a percentage"},
    {"RateThenOption",
     {"--vat", "--direct", "100"},
     ExitUsage,
     "merniks-calc: --vat needs a value, not the option \"--direct\""},
    {"FileThenOption",
     {"-f", "--strict"},
     ExitUsage,
     "merniks-calc: -f needs a value, not the option \"--strict\""},
    {"FileMissing", {"--file"}, ExitUsage, "merniks-calc: --file needs a value\n"},
    {"UnknownOption", {"--vatt", "1"}, ExitUsage, "merniks-calc: unknown option \"--vatt\""},
    {"NegativeLooksLikeOption", {"-5"}, ExitUsage, "merniks-calc: unknown option \"-5\""},
    {"MissingValue", {"1", "--sales-tax"}, ExitUsage, "merniks-calc: --sales-tax needs a value"},
    {"BadFormat",
     {"--format", "xml", "1"},
     ExitUsage,
     "merniks-calc: --format takes text, csv or json, not \"xml\""},
    {"TwoVariants",
     {"--direct", "--reverse", "1"},
     ExitUsage,
     "merniks-calc: --direct and --reverse exclude each other"},
};

class Refused : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(Refused, SaysWhyAndWritesNoResult) {
    // The input holds a valid amount, so a run that went on to standard input instead of refusing
    // would show a result, also in the cases that give no amount.
    const Outcome got = RunWith(GetParam().Args, "1\n");
    EXPECT_EQ(got.Status, GetParam().Status);
    // Not even a CSV header or an opening bracket may appear: the arguments are checked before
    // anything is written.
    EXPECT_EQ(got.Out, "");
    // substr shortens itself to the text there is, so a message that is too short fails the
    // comparison instead of throwing. The whole message is printed on failure.
    EXPECT_EQ(got.Err.substr(0, GetParam().ErrorStart.size()), GetParam().ErrorStart) << got.Err;
}

INSTANTIATE_TEST_SUITE_P(Cases, Refused, ::testing::ValuesIn(RefusedCases),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(CalcRun, AcceptsRatesJustBelowTheLimit) {
    const Outcome got = RunWith({"--vat", "99.99", "--sales-tax", "0", "--format", "csv", "100"});
    EXPECT_EQ(got.Status, ExitOk) << got.Err;
    // Skips the header, then takes 24 characters, the length of the expected text. The cut is
    // needed because without --direct the row goes on with the reverse fields.
    EXPECT_EQ(got.Out.substr(got.Out.find('\n') + 1, 24), "100.00,99.99,0.00,199.99");
}

TEST(CalcRun, HelpAndVersionGoToStandardOutput) {
    const std::pair<std::string_view, std::string> cases[] = {{"--help", "Usage: merniks-calc"},
                                                              {"-h", "Usage: merniks-calc"},
                                                              {"--version", "merniks-calc 2.0\n"}};
    for (const auto& [option, start] : cases) {
        // The amount beside the option shows that help and version win over calculating: the
        // output has to begin with their text, not with a result.
        const Outcome got = RunWith({option, "1"});
        EXPECT_EQ(got.Status, ExitOk) << option;
        EXPECT_EQ(got.Out.substr(0, start.size()), start) << option;
        EXPECT_EQ(got.Err, "") << option;
    }
}

std::string FileWith(const std::string& name, const std::string& content) {
    // TempDir ends with a separator, so the name is appended as it is.
    const std::string path = ::testing::TempDir() + name;
    std::FILE* file = std::fopen(path.c_str(), "wb");
    std::fwrite(content.data(), 1, content.size(), file);
    std::fclose(file);
    return path;
}

// Gives the first field of each row after the header, each followed by a space: rows 1.00,0.20 and
// 3.00,0.60 give "1.00 3.00 ". With --direct or --reverse that field is the amount as it was read.
// The text must end with a line feed, since the search for the next row relies on finding one; an
// empty text gives an empty result.
std::string Totals(const std::string& csv) {
    std::string totals;
    for (std::size_t at = csv.find('\n') + 1; at < csv.size(); at = csv.find('\n', at) + 1)
        totals += csv.substr(at, csv.find(',', at) - at) + " ";
    return totals;
}

TEST(CalcRun, ReadsFilesStandardInputAndAmountsInOrder) {
    // Notepad's UTF-8 with its byte-order mark and CR LF line ends reads whole.
    const std::string first = FileWith("first.txt", "\xEF\xBB\xBF"
                                                    "1\r\n2\r\n");
    // The literal is split because a hex escape takes in all hex digits that follow, and the 5
    // would become part of it. The missing line end checks that a last line without one still
    // counts.
    const std::string second = FileWith("second.txt", "\xEF\xBB\xBF"
                                                      "5");
    // Covers the spellings of the file option: separate value, value after "=", and value joined
    // to -f. A lone "-" stands for standard input, and the first file is named twice to show that
    // it is read again from its start. The joined strings are temporaries that live until RunWith
    // has returned, which is long enough for the views in args.
    const Outcome got = RunWith({"--direct", "--format", "csv", "-f", first, "7", "--file", "-",
                                 "--file=" + second, "-f" + first},
                                "3\n4\n");
    EXPECT_EQ(got.Status, ExitOk) << got.Err;
    EXPECT_EQ(Totals(got.Out), "1.00 2.00 7.00 3.00 4.00 5.00 1.00 2.00 ");
    // Silence here shows that the byte-order marks and carriage returns were not taken for unread
    // rest of an amount.
    EXPECT_EQ(got.Err, "");
}

// An input error ends the run at once; what was written is not passed for a whole output.
TEST(CalcRun, InputErrorLeavesNoCompleteOutput) {
    const std::string missing = ::testing::TempDir() + "no such file";
    // Args owns its strings because the paths are built at run time; views into temporaries would
    // dangle by the time the loop uses them.
    struct Case {
        std::vector<std::string> Args;
        std::string Out;
        std::string Err;
    };
    // A missing file fails on opening, while a directory opens and fails only on reading, hence
    // the two messages. In the JSON case the row for 1 is already out, but the closing bracket is
    // withheld, so a parser cannot take the text for complete.
    const Case cases[] = {
        {{"--format=csv", "-f", missing, "1"},
         "",
         "merniks-calc: cannot open " + missing + ": No such file or directory\n"},
        {{"--format=json", "--direct", "1", "-f", ::testing::TempDir()},
         "[\n{\"direct_net\": \"1.00\", \"direct_vat\": \"0.20\", \"direct_sales_tax\": "
         "\"0.06\", \"direct_gross\": \"1.26\"}\n",
         "merniks-calc: cannot read " + ::testing::TempDir() + ": Is a directory\n"},
        {{"-u", "--format=csv", "-f", ::testing::TempDir()},
         "",
         "merniks-calc: cannot read " + ::testing::TempDir() + ": Is a directory\n"},
    };
    for (const Case& c : cases) {
        const std::vector<std::string_view> args(c.Args.begin(), c.Args.end());
        const Outcome got = RunWith(args, "2\n");
        EXPECT_EQ(got.Status, ExitInputOutput);
        EXPECT_EQ(got.Out, c.Out);
        EXPECT_EQ(got.Err, c.Err);
    }
}

TEST(CalcRun, TellsOfAmountsReadInPartAFewTimesThenCounts) {
    std::string input = "1,5\n\x1b[2J\"\\\n100\n" + std::string(50, '9') + "x\n";
    for (int i = 0; i < 10; ++i)
        input += "5 %\n";
    // Quoted input is made printable: the escape byte becomes \x1b, and quotes and backslashes get
    // a backslash, so the input cannot steer a terminal. A long text is cut after 40 characters
    // and marked with dots.
    const std::string told = "merniks-calc: line 1: \"1,5\" read as 1\n"
                             "merniks-calc: line 2: \"\\x1b[2J\\\"\\\\\" read as 0\n"
                             "merniks-calc: line 4: \"" +
                             std::string(40, '9') + "...\" read as 1e+50\n";
    const Outcome got = RunWith({"--format=csv", "--reverse"}, input);
    EXPECT_EQ(got.Status, ExitOk);
    EXPECT_EQ(got.Err.substr(0, told.size()), told);
    EXPECT_EQ(got.Err.substr(told.size()), [] {
        std::string rest;
        for (int line = 5; line <= 11; ++line)
            rest += "merniks-calc: line " + std::to_string(line) + ": \"5 %\" read as 5\n";
        return rest + "merniks-calc: 3 more amounts read in part\n";
    }());
    EXPECT_EQ(Totals(got.Out).substr(0, 16), "1.00 0.00 100.00");
    // The header and 14 rows: an amount read in part still gets its row, whether or not its
    // message was spelled out.
    EXPECT_EQ(std::count(got.Out.begin(), got.Out.end(), '\n'), 15);
}

TEST(CalcRun, StrictRefusesAmountsReadInPart) {
    const Outcome got = RunWith({"--strict", "--format=csv", "--direct", "12abc"}, "");
    EXPECT_EQ(got.Status, ExitPartlyRead);
    // The header is still written; only the row is left out.
    EXPECT_EQ(got.Out, "direct_net,direct_vat,direct_sales_tax,direct_gross\n");
    EXPECT_EQ(got.Err, "merniks-calc: amount 1: \"12abc\" is not a number: no row\n");

    // Strict mode goes on after a refused line: 1 and 3 get rows, and the status tells of the
    // rest. The empty line is refused too, and it counts in the line numbers.
    const Outcome lines = RunWith({"--strict", "--format=csv", "--direct"}, "1\n\n2x\n3\n");
    EXPECT_EQ(lines.Status, ExitPartlyRead);
    EXPECT_EQ(Totals(lines.Out), "1.00 3.00 ");
    EXPECT_EQ(lines.Err, "merniks-calc: line 2: \"\" is not a number: no row\n"
                         "merniks-calc: line 3: \"2x\" is not a number: no row\n");
}

// A write that fails ends the run with the reason, for results and for --help and --version.
TEST(CalcRun, FailedWriteIsNoSuccess) {
    for (const std::string_view option : {"100", "--help", "--version"}) {
        // /dev/full opens normally and fails on writing with "No space left on device". RunWith
        // cannot serve here, as its output goes to memory.
        std::FILE* full = std::fopen("/dev/full", "wb");
        ASSERT_NE(full, nullptr);
        char* errData = nullptr;
        std::size_t errSize = 0;
        std::FILE* err = open_memstream(&errData, &errSize);
        const std::vector<std::string_view> args = {option};
        // The status is taken before full is closed, so a short text waiting in the stream's
        // buffer must have been pushed out by the run itself for the failure to be seen.
        EXPECT_EQ(RunCalc(args, stdin, full, err), ExitInputOutput) << option;
        std::fclose(full);
        std::fclose(err);
        EXPECT_EQ(Drain(errData, errSize),
                  "merniks-calc: cannot write the output: No space left on device\n")
            << option;
    }
}

} // namespace
} // namespace merniks
