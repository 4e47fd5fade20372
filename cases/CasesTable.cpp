// Writes the published table of cases, docs/cases.csv: typed amount and rates, the switches,
// what the texts read as, both columns as money texts and as the doubles' bits. Edge cases,
// the rows the arithmetic's tests single out, and random ones, the same on every platform.
// Usage: merniks_cases_table > docs/cases.csv

#include "core/NumberText.h"
#include "core/RatePair.h"
#include "core/Tax.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

using namespace merniks;

constexpr std::size_t Rows = 10'000;

// splitmix64: the same sequence everywhere, unlike the standard distributions.
class Sequence {
public:
    explicit Sequence(std::uint64_t seed) : State(seed) {}
    std::uint64_t Below(std::uint64_t n) {
        std::uint64_t z = (State += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return (z ^ (z >> 31)) % n;
    }

private:
    std::uint64_t State;
};

struct Case {
    std::string Amount, Vat, SalesTax;
    TaxSwitches Switches;
};

constexpr std::array<TaxSwitches, 4> AllSwitches = {
    TaxSwitches{true, true}, {true, false}, {false, true}, {false, false}};

// Pairs a user types: the defaults, the percentages whose rate is one unit above p / 100 (35,
// 41, 47, 57, 69, 70, 82, 83, 94, 95), fractions, zeros and sums just below 100.
const std::vector<std::array<std::string, 2>> RatePairs = {
    {"20", "5"},  {"18", "4"},  {"10", "0"},     {"0", "0"},      {"35", "5"},     {"41", "3"},
    {"47", "12"}, {"57", "1"},  {"69", "30"},    {"70", "5"},     {"82", "2"},     {"83", "16"},
    {"94", "5"},  {"95", "4"},  {"12.5", "7.5"}, {"99.99", "0"},  {"60", "39.99"}, {"2", "97"},
    {"29", "67"}, {"37", "20"}, {"", ""},        {"007", "5abc"},
};

std::string Cents(std::uint64_t cents) {
    std::array<char, 32> text;
    std::snprintf(text.data(), text.size(), "%llu.%02llu",
                  static_cast<unsigned long long>(cents / 100),
                  static_cast<unsigned long long>(cents % 100));
    return text.data();
}

std::string Digits(Sequence& random, std::uint64_t count) {
    std::string text;
    for (std::uint64_t i = 0; i < count; ++i)
        text += static_cast<char>('0' + random.Below(10));
    return text;
}

// Whole cents mostly, then whole numbers, long digit runs, tiny and huge numbers. Each draw is a
// statement of its own, so that every compiler draws in the same order.
std::string RandomAmount(Sequence& random) {
    const std::uint64_t kind = random.Below(20);
    if (kind < 10)
        return Cents(random.Below(100'000));
    if (kind < 14)
        return Cents(random.Below(10'000'000'000));
    if (kind < 16)
        return std::to_string(random.Below(1'000'000));
    if (kind < 18) {
        const std::uint64_t integerDigits = 1 + random.Below(20);
        std::string text = Digits(random, integerDigits);
        const std::uint64_t fractionDigits = random.Below(20);
        return text.append(".").append(Digits(random, fractionDigits));
    }
    if (kind < 19) {
        const std::uint64_t mantissa = 1 + random.Below(999);
        const std::uint64_t exponent = random.Below(330);
        return std::to_string(mantissa) + "e-" + std::to_string(exponent);
    }
    const std::uint64_t mantissa = 1 + random.Below(999);
    const std::uint64_t exponent = 240 + random.Below(70);
    return std::to_string(mantissa) + "e" + std::to_string(exponent);
}

std::vector<Case> EdgeCases() {
    const std::vector<std::string> amounts = {"0",
                                              "0.01",
                                              "0.005",
                                              "1",
                                              "100",
                                              "999999999999.99",
                                              "99999999999",
                                              "1e20",
                                              "1e17",
                                              "1e251",
                                              "1e252",
                                              "1" + std::string(308, '0'),
                                              "1.7976931348623157e308",
                                              "1e309",
                                              "1e999",
                                              "4.9e-324",
                                              "12abc",
                                              "1,5",
                                              "0x10",
                                              "007",
                                              "-5",
                                              ".5",
                                              " 7",
                                              "",
                                              "abc",
                                              "2.5E-1",
                                              "1e3"};
    const std::vector<std::array<std::string, 2>> rates = {
        {"20", "5"}, {"0", "0"}, {"0", "5"}, {"20", "0"}, {"99.99", "0"}, {"35", "5"}};
    std::vector<Case> cases;
    for (const auto& amount : amounts)
        for (const auto& rate : rates)
            for (const TaxSwitches switches : AllSwitches)
                cases.push_back({amount, rate[0], rate[1], switches});
    return cases;
}

// The rows the arithmetic's tests single out: cents that plain doubles or a rate of p / 100
// get wrong, stored values that a wider intermediate or another order of the divisor changes.
std::vector<Case> TestedCases() {
    const TaxSwitches both{true, true};
    const TaxSwitches vatOnly{true, false};
    const TaxSwitches salesTaxOnly{false, true};
    return {
        {"0.25", "20", "5", both},        {"4.25", "20", "5", both},
        {"7.25", "20", "5", both},        {"6.75", "20", "5", both},
        {"0.30", "35", "5", vatOnly},     {"0.05", "70", "5", vatOnly},
        {"100", "18", "4", both},         {"126", "20", "5", both},
        {"120", "20", "5", vatOnly},      {"110", "10", "5", vatOnly},
        {"105", "20", "5", salesTaxOnly}, {"767.47", "20", "5", both},
        {"378.16", "37", "20", both},     {"9.71", "20", "5", both},
        {"12.99", "2", "97", both},       {"701.09", "29", "67", both},
    };
}

// RFC 4180: a field with a comma, a quote or a space at either end goes in quotes.
std::string CsvField(const std::string& text) {
    if (text.find_first_of(",\"\r\n") == std::string::npos &&
        (text.empty() || (text.front() != ' ' && text.back() != ' ')))
        return text;
    std::string quoted = "\"";
    for (const char c : text)
        quoted.append(c == '"' ? "\"\"" : std::string(1, c));
    return quoted + "\"";
}

// A NaN's sign and payload are no part of any result, so every NaN is one word.
std::string Bits(double value) {
    if (std::isnan(value))
        return "nan";
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    std::array<char, 20> hex;
    std::snprintf(hex.data(), hex.size(), "%016llx", static_cast<unsigned long long>(bits));
    return hex.data();
}

std::string Row(const Case& c) {
    const double amount = ReadNumber(c.Amount);
    const TaxRates rates{PercentToRate(ReadNumber(c.Vat)), PercentToRate(ReadNumber(c.SalesTax))};
    const TaxBreakdown d = ComputeDirect(amount, rates, c.Switches);
    const TaxBreakdown r = ComputeReverse(amount, rates, c.Switches);
    const std::array<double, 8> values = {d.Net,   d.Vat, d.SalesTax, d.Gross,
                                          r.Gross, r.Vat, r.SalesTax, r.Net};
    std::string line = CsvField(c.Amount) + "," + CsvField(c.Vat) + "," + CsvField(c.SalesTax) +
                       "," + (c.Switches.ApplyVat ? "1" : "0") + "," +
                       (c.Switches.ApplySalesTax ? "1" : "0");
    for (const double value : {amount, rates.Vat, rates.SalesTax})
        line.append(",").append(Bits(value));
    for (const double value : values)
        line.append(",").append(FormatMoney(value));
    for (const double value : values)
        line.append(",").append(Bits(value));
    return line;
}

bool Refused(const Case& c) {
    return RatePairRefused(ReadNumber(c.Vat), ReadNumber(c.SalesTax));
}

} // namespace

int main() {
    std::puts("amount,vat_percent,sales_tax_percent,apply_vat,apply_sales_tax,"
              "amount_bits,vat_rate_bits,sales_tax_rate_bits,"
              "direct_net,direct_vat,direct_sales_tax,direct_gross,"
              "reverse_gross,reverse_vat,reverse_sales_tax,reverse_net,"
              "direct_net_bits,direct_vat_bits,direct_sales_tax_bits,direct_gross_bits,"
              "reverse_gross_bits,reverse_vat_bits,reverse_sales_tax_bits,reverse_net_bits");
    std::size_t written = 0;
    for (const auto& cases : {EdgeCases(), TestedCases()})
        for (const Case& c : cases) {
            std::puts(Row(c).c_str());
            ++written;
        }
    Sequence random(0x63617365732d3235);
    while (written < Rows) {
        const std::string amount = RandomAmount(random);
        const auto& rates = RatePairs[random.Below(RatePairs.size())];
        const TaxSwitches switches = AllSwitches[random.Below(4) == 0 ? 1 + random.Below(3) : 0];
        const Case c{amount, rates[0], rates[1], switches};
        if (Refused(c))
            continue;
        std::puts(Row(c).c_str());
        ++written;
    }
    return 0;
}
