#include "ExtendedTypes.h"
#include "checks/ExtendedOperations.h"
#include "checks/SameDouble.h"

#include "core/ExtendedParts.h"
#include "core/NumberText.h"
#include "core/TaxFormulas.h"

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace merniks {
namespace {

#if MERNIKS_HAS_HARDWARE_EXTENDED

constexpr std::uint64_t Seed = 0x6D65726E696B73; // fixed, so that a failure can be replayed
constexpr int Pairs = 1'000'000;

// Operands as they occur: amounts from 0 to the largest double and infinity, rates from 0 to 1.
class Draw {
public:
    explicit Draw(std::uint64_t seed) : random_(seed) {}

    double Amount() {
        switch (Below(16)) {
        case 0:
            return Subnormal();
        case 1:
            return Special();
        case 2:
        case 3:
        case 4:
        case 5:
            // Whole cents, up to 10^16.
            return static_cast<double>(Below(1'000'000'000'000'000)) / 100.0;
        case 6:
        case 7:
            return static_cast<double>(Below(100'000));
        default:
            return FromBits(random_() >> 1); // any non-negative pattern, NaNs drawn again
        }
    }

    double Rate() {
        switch (Below(4)) {
        case 0:
        case 1:
            return PercentToRate(static_cast<double>(Below(101)));
        case 2:
            return Below(8) == 0 ? 1.0 : FromBits(random_() % std::bit_cast<std::uint64_t>(1.0));
        default:
            return FromBits(0x3FF0'0000'0000'0000 | (random_() >> 12)) - 1.0; // [1, 2) - 1
        }
    }

    double AmountOrRate() { return Below(2) == 0 ? Amount() : Rate(); }

    // A factor pair whose product lies anywhere from below the subnormals to beyond overflow.
    std::array<double, 2> FactorsNearDoubleRange() {
        const int target = static_cast<int>(Below(2200)) - 1130;
        const int first = static_cast<int>(Below(2000)) - 1000;
        const int second = target - first;
        return {Scaled(first), Scaled(second < -1070 ? -1070 : (second > 1020 ? 1020 : second))};
    }

    // Odd integers whose exact product has one bit more than the significand: 65 bits lands
    // halfway between two extended values, 54 bits halfway between two doubles. Both factors
    // lie in [2^((bits - 1) / 2), 2^(bits / 2)), so the product has exactly that many bits.
    std::array<double, 2> FactorsOfATie(int productBits) {
        const auto low = static_cast<std::uint64_t>(std::ceil(std::exp2((productBits - 1) / 2.0)));
        const auto high = static_cast<std::uint64_t>(std::floor(std::exp2(productBits / 2.0)));
        const auto odd = [&] { return static_cast<double>((low + Below(high - low)) | 1); };
        const int first = static_cast<int>(Below(1000)) - 500;
        const int second = static_cast<int>(Below(1000)) - 500;
        return {std::ldexp(odd(), first), std::ldexp(odd(), second)};
    }

    bool Coin() { return Below(2) == 0; }

private:
    std::uint64_t Below(std::uint64_t n) { return random_() % n; }

    double FromBits(std::uint64_t bits) {
        double value = std::bit_cast<double>(bits);
        while (std::isnan(value)) {
            value = std::bit_cast<double>(random_() >> 1);
        }
        return value;
    }

    double Subnormal() { return FromBits(random_() & 0x000F'FFFF'FFFF'FFFF); }

    double Special() {
        constexpr std::array<double, 6> values{
            0.0,     std::numeric_limits<double>::infinity(),   DBL_MAX,
            DBL_MIN, std::numeric_limits<double>::denorm_min(), 1.0};
        return values[Below(values.size())];
    }

    // A random 53-bit significand times 2^exponent.
    double Scaled(int exponent) {
        const auto significand = (random_() >> 11) | (std::uint64_t{1} << 52);
        return std::ldexp(static_cast<double>(significand), exponent - 52);
    }

    std::mt19937_64 random_;
};

struct Operands {
    double A;
    double B;
    double C;
    std::array<double, 2> Factors;
    std::array<double, 2> ExtendedTie;
    std::array<double, 2> DoubleTie;
    TaxRates Rates;
    TaxSwitches Switches;
};

// The formulas' own operations first, then roundings at the edges of the two formats.
enum EdgeOp {
    FactorProduct = static_cast<int>(test::ExtendedOperationNames.size()),
    SumTiedIn64Bits,
    SumTiedInDouble,
    ProductTiedIn64Bits,
    ProductTiedInDouble,
    OpCount
};
constexpr std::array<const char*, OpCount - FactorProduct> EdgeOpNames{
    "x * y near the double range",     "(a + an extended ulp of a) + half of it",
    "a + half a double ulp of a",      "product halfway in 64 bits",
    "product halfway between doubles",
};

const char* OpName(int op) {
    return op < FactorProduct ? test::ExtendedOperationNames[op] : EdgeOpNames[op - FactorProduct];
}

// Half a unit in the last place of a significand of the given bits, at a's magnitude.
double HalfUlp(double a, int bits) {
    return std::isfinite(a) && a != 0 ? std::ldexp(1.0, std::ilogb(a) - bits) : 0.0;
}

struct Results {
    std::array<ExtendedParts, OpCount> Extended;
    std::array<double, OpCount> Rounded;
    TaxBreakdown Direct;
    TaxBreakdown Reverse;
};

template <class E> Results Evaluate(const Operands& o) {
    Results r;
    const auto record = [&r](int op, const E& value) {
        r.Extended[op] = value.Parts();
        r.Rounded[op] = value.ToDouble();
    };
    const auto formulas = test::ExtendedOperations<E>(o.A, o.B, o.C);
    for (std::size_t op = 0; op < formulas.size(); ++op)
        record(static_cast<int>(op), formulas[op]);
    const E a(o.A);
    record(FactorProduct, E(o.Factors[0]) * E(o.Factors[1]));
    record(SumTiedIn64Bits, (a + E(2 * HalfUlp(o.A, 64))) + E(HalfUlp(o.A, 64)));
    record(SumTiedInDouble, a + E(HalfUlp(o.A, 53)));
    record(ProductTiedIn64Bits, E(o.ExtendedTie[0]) * E(o.ExtendedTie[1]));
    record(ProductTiedInDouble, E(o.DoubleTie[0]) * E(o.DoubleTie[1]));
    r.Direct = ComputeDirectIn<E>(o.A, o.Rates, o.Switches);
    r.Reverse = ComputeReverseIn<E>(o.A, o.Rates, o.Switches);
    return r;
}

std::string Describe(const Operands& o) {
    std::ostringstream text;
    text << std::hexfloat << "a=" << o.A << " b=" << o.B << " c=" << o.C << " x=" << o.Factors[0]
         << " y=" << o.Factors[1] << " ties=" << o.ExtendedTie[0] << "*" << o.ExtendedTie[1] << ","
         << o.DoubleTie[0] << "*" << o.DoubleTie[1] << " rates=" << o.Rates.Vat << ","
         << o.Rates.SalesTax << " switches=" << o.Switches.ApplyVat << o.Switches.ApplySalesTax;
    return text.str();
}

struct Tally {
    long Mismatches = 0;
    std::string First;

    void Count(bool same, const Operands& o) {
        if (!same && Mismatches++ == 0) {
            First = Describe(o);
        }
    }

    // Adds a later share of the draws: the first mismatch stays the earliest one.
    void Add(const Tally& later) {
        if (Mismatches == 0) {
            First = later.First;
        }
        Mismatches += later.Mismatches;
    }
};

struct Tallies {
    std::array<Tally, OpCount> Extended;
    std::array<Tally, OpCount> Rounded;
    Tally Direct;
    Tally Reverse;

    void Add(const Tallies& later) {
        for (int op = 0; op < OpCount; ++op) {
            Extended[op].Add(later.Extended[op]);
            Rounded[op].Add(later.Rounded[op]);
        }
        Direct.Add(later.Direct);
        Reverse.Add(later.Reverse);
    }
};

// The draws come in fixed shares, share k from seed + k, so the run is the same on any number
// of cores.
constexpr int Shares = 16;
static_assert(Pairs % Shares == 0);

Tallies RunShare(int share) {
    Draw draw(Seed + static_cast<std::uint64_t>(share));
    Tallies t;
    for (int i = 0; i < Pairs / Shares; ++i) {
        Operands o;
        o.A = draw.Amount();
        o.B = draw.AmountOrRate();
        o.C = draw.Rate();
        o.Factors = draw.FactorsNearDoubleRange();
        o.ExtendedTie = draw.FactorsOfATie(65);
        o.DoubleTie = draw.FactorsOfATie(54);
        o.Rates = {draw.Rate(), draw.Rate()};
        o.Switches = {draw.Coin(), draw.Coin()};
        const Results hardware = Evaluate<HardwareExtended>(o);
        const Results software = Evaluate<SoftwareExtended>(o);
        for (int op = 0; op < OpCount; ++op) {
            t.Extended[op].Count(hardware.Extended[op] == software.Extended[op], o);
            t.Rounded[op].Count(test::SameDouble(hardware.Rounded[op], software.Rounded[op]), o);
        }
        t.Direct.Count(test::SameBreakdown(hardware.Direct, software.Direct), o);
        t.Reverse.Count(test::SameBreakdown(hardware.Reverse, software.Reverse), o);
    }
    return t;
}

// Software and x87 double-extended give the same bits for every operation, for the rounding
// to double and for the whole breakdowns.
TEST(ExtendedCrossCheck, SoftwareMatchesHardwareBitForBit) {
    std::printf("seed 0x%llx, %d operand sets in %d shares\n",
                static_cast<unsigned long long>(Seed), Pairs, Shares);
    std::array<Tallies, Shares> shares;
    {
        std::vector<std::jthread> threads;
        for (int k = 0; k < Shares; ++k) {
            threads.emplace_back([&shares, k] { shares[k] = RunShare(k); });
        }
    }
    Tallies all;
    for (const Tallies& share : shares) {
        all.Add(share);
    }
    for (int op = 0; op < OpCount; ++op) {
        EXPECT_EQ(all.Extended[op].Mismatches, 0)
            << OpName(op) << ", first at " << all.Extended[op].First;
        EXPECT_EQ(all.Rounded[op].Mismatches, 0)
            << "rounding " << OpName(op) << " to double, first at " << all.Rounded[op].First;
    }
    EXPECT_EQ(all.Direct.Mismatches, 0) << "ComputeDirect, first at " << all.Direct.First;
    EXPECT_EQ(all.Reverse.Mismatches, 0) << "ComputeReverse, first at " << all.Reverse.First;
}

#else

TEST(ExtendedCrossCheck, SoftwareMatchesHardwareBitForBit) {
    GTEST_SKIP() << "long double is not the x87 format here: no hardware path to compare with";
}

#endif

} // namespace
} // namespace merniks
