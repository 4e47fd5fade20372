#include "ExtendedTypes.h"

#include "core/NumberText.h"
#include "core/Tax.h"
#include "core/TaxFormulas.h"

#include <gtest/gtest.h>

#include <array>
#include <cfloat>
#include <limits>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

namespace merniks {
namespace {

using Shown = std::array<std::string, 4>; // Net, Vat, SalesTax, Gross as the form writes them
using Compute = TaxBreakdown (*)(double, TaxRates, TaxSwitches);

struct Row {
    const char* Name;
    double Amount;
    TaxRates Rates;
    TaxSwitches Switches;
    Shown Expected;
};

struct Path {
    const char* Name;
    Compute Direct;
    Compute Reverse;
};

const TaxRates Defaults{0.2, 0.05};
constexpr TaxSwitches Both{true, true};
constexpr TaxSwitches VatOnly{true, false};
constexpr TaxSwitches SalesTaxOnly{false, true};
constexpr TaxSwitches Neither{false, false};
constexpr double Inf = std::numeric_limits<double>::infinity();
const std::string Out(MoneyOutOfRange);

// Parameters print as their names in test listings.
void PrintTo(const Row& row, std::ostream* out) {
    *out << row.Name;
}
void PrintTo(const Path& path, std::ostream* out) {
    *out << path.Name;
}

Shown Show(const TaxBreakdown& b) {
    return {FormatMoney(b.Net), FormatMoney(b.Vat), FormatMoney(b.SalesTax), FormatMoney(b.Gross)};
}

// The program's own functions, and each extended representation on its own.
std::vector<Path> Paths() {
    std::vector<Path> paths{
        {"Program", &ComputeDirect, &ComputeReverse},
        {"Software", &ComputeDirectIn<SoftwareExtended>, &ComputeReverseIn<SoftwareExtended>}};
#if MERNIKS_HAS_HARDWARE_EXTENDED
    paths.push_back(
        {"Hardware", &ComputeDirectIn<HardwareExtended>, &ComputeReverseIn<HardwareExtended>});
#endif
    return paths;
}

std::string RowName(const ::testing::TestParamInfo<std::tuple<Row, Path>>& info) {
    return std::string(std::get<0>(info.param).Name) + "_" + std::get<1>(info.param).Name;
}

const Row DirectRows[] = {
    {"Amount100_Both", 100, Defaults, Both, {"100.00", "20.00", "6.00", "126.00"}},
    {"Amount100_VatOnly", 100, Defaults, VatOnly, {"100.00", "20.00", "0.00", "120.00"}},
    // Without VAT the sales tax is charged on the amount itself.
    {"Amount100_SalesTaxOnly", 100, Defaults, SalesTaxOnly, {"100.00", "0.00", "5.00", "105.00"}},
    {"Amount100_Neither", 100, Defaults, Neither, {"100.00", "0.00", "0.00", "100.00"}},
    {"Amount100_Vat10_VatOnly",
     100,
     {PercentToRate(10), 0.05},
     VatOnly,
     {"100.00", "10.00", "0.00", "110.00"}},
    {"Amount100_Vat18_SalesTax4_Both",
     100,
     {PercentToRate(18), PercentToRate(4)},
     Both,
     {"100.00", "18.00", "4.72", "122.72"}},
    // Extended intermediates show in the cents.
    {"Amount0_25_Both", 0.25, Defaults, Both, {"0.25", "0.05", "0.02", "0.32"}},
    {"Amount4_25_Both", 4.25, Defaults, Both, {"4.25", "0.85", "0.26", "5.36"}},
    {"Amount7_25_Both", 7.25, Defaults, Both, {"7.25", "1.45", "0.44", "9.13"}},
    {"Amount6_75_Both", 6.75, Defaults, Both, {"6.75", "1.35", "0.41", "8.51"}},
    // Rates typed as percentages are one ulp above p / 100 here.
    {"Amount0_30_Vat35_VatOnly",
     0.30,
     {PercentToRate(35), 0.05},
     VatOnly,
     {"0.30", "0.11", "0.00", "0.41"}},
    {"Amount0_05_Vat70_VatOnly",
     0.05,
     {PercentToRate(70), 0.05},
     VatOnly,
     {"0.05", "0.04", "0.00", "0.09"}},
    // An applied rate of 0 gives what the switched-off tax gives.
    {"Amount100_Vat0_Both", 100, {0.0, 0.05}, Both, {"100.00", "0.00", "5.00", "105.00"}},
    {"Amount100_SalesTax0_Both", 100, {0.2, 0.0}, Both, {"100.00", "20.00", "0.00", "120.00"}},
    {"Amount0_Both", 0, Defaults, Both, {"0.00", "0.00", "0.00", "0.00"}},
    {"Amount0_VatOnly", 0, Defaults, VatOnly, {"0.00", "0.00", "0.00", "0.00"}},
    {"Amount0_SalesTaxOnly", 0, Defaults, SalesTaxOnly, {"0.00", "0.00", "0.00", "0.00"}},
    {"Amount0_Neither", 0, Defaults, Neither, {"0.00", "0.00", "0.00", "0.00"}},
    // An infinite amount makes every applied tax infinite; a switched-off tax stays 0.
    {"AmountInf_Both", Inf, Defaults, Both, {"inf", "inf", "inf", "inf"}},
    {"AmountInf_VatOnly", Inf, Defaults, VatOnly, {"inf", "inf", "0.00", "inf"}},
    {"AmountInf_SalesTaxOnly", Inf, Defaults, SalesTaxOnly, {"inf", "0.00", "inf", "inf"}},
    {"AmountInf_Neither", Inf, Defaults, Neither, {"inf", "0.00", "0.00", "inf"}},
    // Infinity times an applied rate of 0 has no value.
    {"AmountInf_Vat0_Both", Inf, {0.0, 0.05}, Both, {"inf", Out, Out, Out}},
    {"AmountInf_SalesTax0_Both", Inf, {0.2, 0.0}, Both, {"inf", "inf", Out, Out}},
    // Finite but far beyond 255 characters; the total leaves the double range.
    {"AmountDblMax_Both", DBL_MAX, Defaults, Both, {Out, Out, Out, "inf"}},
};

const Row ReverseRows[] = {
    {"Amount100_Both", 100, Defaults, Both, {"79.37", "15.87", "4.76", "100.00"}},
    {"Amount126_Both", 126, Defaults, Both, {"100.00", "20.00", "6.00", "126.00"}},
    {"Amount100_VatOnly", 100, Defaults, VatOnly, {"83.33", "16.67", "0.00", "100.00"}},
    {"Amount120_VatOnly", 120, Defaults, VatOnly, {"100.00", "20.00", "0.00", "120.00"}},
    {"Amount110_Vat10_VatOnly",
     110,
     {PercentToRate(10), 0.05},
     VatOnly,
     {"100.00", "10.00", "0.00", "110.00"}},
    {"Amount100_SalesTaxOnly", 100, Defaults, SalesTaxOnly, {"95.24", "0.00", "4.76", "100.00"}},
    {"Amount105_SalesTaxOnly", 105, Defaults, SalesTaxOnly, {"100.00", "0.00", "5.00", "105.00"}},
    {"Amount100_Neither", 100, Defaults, Neither, {"100.00", "0.00", "0.00", "100.00"}},
    {"Amount105_Vat0_Both", 105, {0.0, 0.05}, Both, {"100.00", "0.00", "5.00", "105.00"}},
    {"Amount120_SalesTax0_Both", 120, {0.2, 0.0}, Both, {"100.00", "20.00", "0.00", "120.00"}},
    {"Amount0_Both", 0, Defaults, Both, {"0.00", "0.00", "0.00", "0.00"}},
    {"Amount0_VatOnly", 0, Defaults, VatOnly, {"0.00", "0.00", "0.00", "0.00"}},
    {"Amount0_SalesTaxOnly", 0, Defaults, SalesTaxOnly, {"0.00", "0.00", "0.00", "0.00"}},
    {"Amount0_Neither", 0, Defaults, Neither, {"0.00", "0.00", "0.00", "0.00"}},
    {"AmountInf_Both", Inf, Defaults, Both, {"inf", "inf", "inf", "inf"}},
    {"AmountInf_VatOnly", Inf, Defaults, VatOnly, {"inf", "inf", "0.00", "inf"}},
    {"AmountInf_SalesTaxOnly", Inf, Defaults, SalesTaxOnly, {"inf", "0.00", "inf", "inf"}},
    {"AmountInf_Neither", Inf, Defaults, Neither, {"inf", "0.00", "0.00", "inf"}},
    {"AmountInf_Vat0_Both", Inf, {0.0, 0.05}, Both, {"inf", Out, Out, "inf"}},
};

class DirectTable : public ::testing::TestWithParam<std::tuple<Row, Path>> {};
class ReverseTable : public ::testing::TestWithParam<std::tuple<Row, Path>> {};

TEST_P(DirectTable, ShowsBreakdown) {
    const auto& [row, path] = GetParam();
    EXPECT_EQ(Show(path.Direct(row.Amount, row.Rates, row.Switches)), row.Expected);
}

TEST_P(ReverseTable, ShowsBreakdown) {
    const auto& [row, path] = GetParam();
    EXPECT_EQ(Show(path.Reverse(row.Amount, row.Rates, row.Switches)), row.Expected);
}

INSTANTIATE_TEST_SUITE_P(Rows, DirectTable,
                         ::testing::Combine(::testing::ValuesIn(DirectRows),
                                            ::testing::ValuesIn(Paths())),
                         RowName);
INSTANTIATE_TEST_SUITE_P(Rows, ReverseTable,
                         ::testing::Combine(::testing::ValuesIn(ReverseRows),
                                            ::testing::ValuesIn(Paths())),
                         RowName);

// Exact results of the rule, worked out apart from this code in exact rational arithmetic.
// A wider intermediate kept instead of a stored value, plain double arithmetic, or a divisor
// taken as (1 + v) * (1 + s) or summed in another order each change a last bit here.
struct StoredRow {
    const char* Name;
    bool Reverse;
    double Amount;
    TaxRates Rates;
    TaxBreakdown Expected;
};

// Each rule has two rows that tell it apart, with other amounts and rates.
const StoredRow StoredRows[] = {
    // The sales tax is charged on the stored VAT, not on the wider product.
    {"Direct_Amount767_47_Both",
     false,
     767.47,
     Defaults,
     {767.47, 0x1.32fced916872cp+7, 0x1.7062b6ae7d568p+5, 0x1.e3818fc504818p+9}},
    {"Direct_Amount378_16_Vat37_SalesTax20_Both",
     false,
     378.16,
     {PercentToRate(37), PercentToRate(20)},
     {378.16, 0x1.17d6a161e4f77p+7, 0x1.9e769ec2ce466p+6, 0x1.36d8f7121ab4cp+9}},
    {"Reverse_Amount9_71_Both",
     true,
     9.71,
     Defaults,
     {0x1.ed34d34d34d35p+2, 0x1.8a90a90a90a91p+0, 0x1.d97a647313fe1p-2, 9.71}},
    // The divisor is 1 + v + s + vs, not the product (1 + v)(1 + s).
    {"Reverse_Amount12_99_Vat2_SalesTax97_Both",
     true,
     12.99,
     {PercentToRate(2), PercentToRate(97)},
     {0x1.9dbc46050b8afp+2, 0x1.08ca6a40ab3a3p-3, 0x1.99598f9eb1aabp+2, 12.99}},
    {"Reverse_Amount701_09_Vat29_SalesTax67_Both",
     true,
     701.09,
     {PercentToRate(29), PercentToRate(67)},
     {0x1.456fffcf538d0p+8, 0x1.7981eb4ca8995p+6, 0x1.19468f9af2f08p+8, 701.09}},
    // The sum crosses 2 here, so adding v before s would round differently.
    {"Reverse_Amount13_31_VatNear1_SalesTaxSmall_Both",
     true,
     13.31,
     {0x1.ff83c60386835p-1, 0x1.3749ad9d70247p-10},
     {0x1.a99dd4b8aa72dp+2, 0x1.a936904b32dedp+2, 0x1.02a53993524cfp-6, 13.31}},
    // The same with rates that add up to less than 100 %.
    {"Reverse_Amount227_VatNear1_SalesTaxTiny_Both",
     true,
     227.0,
     {0x1.ffe3f1c538a50p-1, 0x1.30faebd336f2fp-13},
     {0x1.c5fb89e8e3428p+6, 0x1.c5e2a989597e2p+6, 0x1.0e646e19fa7c3p-5, 227.0}},
};

void PrintTo(const StoredRow& row, std::ostream* out) {
    *out << row.Name;
}

class StoredValues : public ::testing::TestWithParam<std::tuple<StoredRow, Path>> {};

TEST_P(StoredValues, AreExactDoubles) {
    const auto& [row, path] = GetParam();
    const TaxBreakdown got =
        (row.Reverse ? path.Reverse : path.Direct)(row.Amount, row.Rates, Both);
    EXPECT_EQ(got.Net, row.Expected.Net) << std::hexfloat << got.Net;
    EXPECT_EQ(got.Vat, row.Expected.Vat) << std::hexfloat << got.Vat;
    EXPECT_EQ(got.SalesTax, row.Expected.SalesTax) << std::hexfloat << got.SalesTax;
    EXPECT_EQ(got.Gross, row.Expected.Gross) << std::hexfloat << got.Gross;
}

INSTANTIATE_TEST_SUITE_P(Rows, StoredValues,
                         ::testing::Combine(::testing::ValuesIn(StoredRows),
                                            ::testing::ValuesIn(Paths())),
                         [](const ::testing::TestParamInfo<std::tuple<StoredRow, Path>>& info) {
                             return std::string(std::get<0>(info.param).Name) + "_" +
                                    std::get<1>(info.param).Name;
                         });

// The direct formulas in plain double: the precision rows above must tell it apart.
class PlainDouble {
public:
    explicit PlainDouble(double value) : Value(value) {}
    friend PlainDouble operator+(PlainDouble a, PlainDouble b) {
        return PlainDouble(a.Value + b.Value);
    }
    friend PlainDouble operator*(PlainDouble a, PlainDouble b) {
        return PlainDouble(a.Value * b.Value);
    }
    double ToDouble() const { return Value; }

private:
    double Value;
};

TEST(DirectPrecision, PlainDoubleShowsOtherCents) {
    EXPECT_EQ(Show(ComputeDirectIn<PlainDouble>(0.25, Defaults, Both))[2], "0.01");
    EXPECT_EQ(Show(ComputeDirectIn<PlainDouble>(4.25, Defaults, Both))[3], "5.35");
}

TEST(DirectPrecision, RateDividedBy100ShowsOtherCents) {
    const Shown shown = Show(ComputeDirect(0.30, {35.0 / 100.0, 0.05}, VatOnly));
    EXPECT_EQ(shown[1], "0.10");
    EXPECT_EQ(shown[3], "0.40");
}

} // namespace
} // namespace merniks
