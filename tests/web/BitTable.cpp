// Writes one line per case: the typed amount and rates, what they read as, both breakdowns as
// double bits and the money texts. The native build and the page must write the same table.
// Usage: merniks_bit_table [ROWS]

#include "core/NumberText.h"
#include "core/Tax.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

using namespace merniks;

// splitmix64: the same sequence on every platform, unlike the standard distributions.
class Sequence {
public:
    explicit Sequence(std::uint64_t seed) : state_(seed) {}
    std::uint64_t Next() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    std::uint64_t Below(std::uint64_t n) { return Next() % n; }

private:
    std::uint64_t state_;
};

std::string Digits(Sequence& random, std::uint64_t count) {
    std::string text;
    for (std::uint64_t i = 0; i < count; ++i)
        text += static_cast<char>('0' + random.Below(10));
    return text;
}

std::string Cents(std::uint64_t cents) {
    std::array<char, 32> text;
    std::snprintf(text.data(), text.size(), "%llu.%02llu",
                  static_cast<unsigned long long>(cents / 100),
                  static_cast<unsigned long long>(cents % 100));
    return text.data();
}

// What people type: whole cents most often, then long digit runs, huge and tiny numbers. Each
// draw is a statement of its own, so that every compiler draws in the same order.
std::string RandomAmount(Sequence& random) {
    const std::uint64_t kind = random.Below(32);
    if (kind < 14)
        return Cents(random.Below(100'000'000));
    if (kind < 22)
        return Cents(random.Below(100'000));
    if (kind < 25)
        return std::to_string(random.Below(1'000'000));
    if (kind < 29) {
        const std::uint64_t integerDigits = 1 + random.Below(25);
        std::string text = Digits(random, integerDigits);
        const std::uint64_t fractionDigits = random.Below(25);
        return text.append(".").append(Digits(random, fractionDigits));
    }
    if (kind < 31) {
        const std::uint64_t zeros = random.Below(330);
        const std::uint64_t digits = 1 + random.Below(20);
        return std::string("0.").append(zeros, '0').append(Digits(random, digits));
    }
    // Near the top of the double range, where the texts get long and the total may overflow.
    const std::uint64_t digits = 280 + random.Below(40);
    std::string text = std::string("1").append(Digits(random, digits));
    return text.append(".").append(Digits(random, 3));
}

// Whole percentages mostly, some with decimals; the two always below 100 together.
std::array<std::string, 2> RandomRates(Sequence& random) {
    const std::uint64_t vatHundredths =
        random.Below(4) == 0 ? random.Below(9000) : random.Below(90) * 100;
    const std::uint64_t left = 9999 - vatHundredths;
    const std::uint64_t salesHundredths =
        random.Below(4) == 0 ? random.Below(left + 1) : random.Below(left / 100 + 1) * 100;
    return {Cents(vatHundredths), Cents(salesHundredths)};
}

struct Case {
    std::string Amount, Vat, Sales;
    TaxSwitches Switches;
};

std::vector<Case> EdgeCases() {
    const std::vector<std::string> amounts = {"0",
                                              "0.01",
                                              "0.25",
                                              "4.25",
                                              "100",
                                              "999999999999.99",
                                              "1" + std::string(300, '0'),
                                              "1" + std::string(308, '0'),
                                              "17976931348623157" + std::string(292, '0'),
                                              "0." + std::string(322, '0') + "5",
                                              "0." + std::string(323, '0') + "25",
                                              "12abc",
                                              "1,5"};
    const std::vector<std::array<std::string, 2>> rates = {
        {"20", "5"},    {"0", "0"},      {"18", "0"},    {"35", "5"},
        {"99.99", "0"}, {"60", "39.99"}, {"12.5", "7.5"}};
    std::vector<Case> cases;
    for (const auto& amount : amounts)
        for (const auto& rate : rates)
            for (int on = 0; on < 4; ++on)
                cases.push_back({amount, rate[0], rate[1], {(on & 1) != 0, (on & 2) != 0}});
    return cases;
}

// A NaN's sign and payload are not part of any result (the x87 unit sets the sign), so every
// NaN is written as one word.
void PrintBits(std::string& line, double value) {
    if (std::isnan(value)) {
        line.append(" nan");
        return;
    }
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    std::array<char, 20> hex;
    std::snprintf(hex.data(), hex.size(), " %016llx", static_cast<unsigned long long>(bits));
    line += hex.data();
}

void PrintBreakdown(std::string& line, const TaxBreakdown& b) {
    for (double value : {b.Net, b.Vat, b.SalesTax, b.Gross})
        PrintBits(line, value);
    for (double value : {b.Net, b.Vat, b.SalesTax, b.Gross})
        line.append(" ").append(FormatMoney(value));
}

std::string Row(const Case& c) {
    const double amount = ReadNumber(c.Amount);
    const TaxRates rates{PercentToRate(ReadNumber(c.Vat)), PercentToRate(ReadNumber(c.Sales))};
    std::string line = c.Amount + " " + c.Vat + " " + c.Sales + " " +
                       (c.Switches.ApplyVat ? "1" : "0") + (c.Switches.ApplySalesTax ? "1" : "0");
    PrintBits(line, amount);
    PrintBits(line, rates.Vat);
    PrintBits(line, rates.SalesTax);
    line.append(" ").append(FormatPercent(rates.Vat));
    line.append(" ").append(FormatPercent(rates.SalesTax));
    PrintBreakdown(line, ComputeDirect(amount, rates, c.Switches));
    PrintBreakdown(line, ComputeReverse(amount, rates, c.Switches));
    return line;
}

} // namespace

int main(int argc, char** argv) {
    const long rows = argc > 1 ? std::strtol(argv[1], nullptr, 10) : 120'000;
    long written = 0;
    for (const Case& c : EdgeCases()) {
        std::puts(Row(c).c_str());
        ++written;
    }
    Sequence random(0x6D65726E696B7332);
    while (written < rows) {
        const std::string amount = RandomAmount(random);
        const auto rates = RandomRates(random);
        const std::uint64_t on = random.Below(8); // mostly both taxes
        const TaxSwitches switches{on != 0 && on != 1, on != 0 && on != 2};
        std::puts(Row({amount, rates[0], rates[1], switches}).c_str());
        ++written;
    }
    return 0;
}
