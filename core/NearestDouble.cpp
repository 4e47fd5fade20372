#include "core/NearestDouble.h"

#include "core/BigInteger.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace merniks {
namespace {

// Bits of count decimal digits (log2 10 < 3.3220) or of 5^count (log2 5 < 2.3220).
constexpr std::size_t DecimalBits(std::size_t count) {
    return count * 33220 / 10000 + 1;
}
constexpr std::size_t FiveBits(std::size_t count) {
    return count * 23220 / 10000 + 1;
}

// Bits of the largest integer here: the digits (below 10^801), the digits times 5^e for e >= 0
// (below 10^310) or 5^-e for the smallest e, and one more for the remainder the division doubles.
constexpr std::size_t MaxBits =
    std::max(
        {DecimalBits(NearestDoubleMaxDigits),
         DecimalBits(static_cast<std::size_t>(NearestDoubleMaxExponent)),
         FiveBits(NearestDoubleMaxDigits + static_cast<std::size_t>(-NearestDoubleMinExponent))}) +
    1;

using Big = BigInteger<MaxBits / 32 + 1>;

void MultiplyByPowerOfFive(Big& x, std::size_t power) {
    constexpr std::uint32_t FiveTo13 = 1'220'703'125; // the largest power of five in a limb
    for (; power >= 13; power -= 13)
        MultiplyAdd(x, FiveTo13, 0);
    std::uint32_t factor = 1;
    for (; power > 0; --power)
        factor *= 5;
    MultiplyAdd(x, factor, 0);
}

bool AtLeast(const Big& a, const Big& b) {
    if (a.Size != b.Size)
        return a.Size > b.Size;
    for (std::size_t i = a.Size; i-- > 0;) {
        if (a.Limbs[i] != b.Limbs[i])
            return a.Limbs[i] > b.Limbs[i];
    }
    return true;
}

// a = a - b, where a >= b
void Subtract(Big& a, const Big& b) {
    std::uint64_t borrow = 0;
    for (std::size_t i = 0; i < a.Size; ++i) {
        const std::uint64_t difference = std::uint64_t{a.Limbs[i]} - b.At(i) - borrow;
        a.Limbs[i] = static_cast<std::uint32_t>(difference);
        borrow = difference >> 63;
    }
    while (a.Size > 0 && a.Limbs[a.Size - 1] == 0)
        --a.Size;
}

// The double nearest (q + r) * 2^exponent, where 0 <= r < 1 and r is nonzero exactly when
// inexact is set, and q has 63 or 64 bits.
double Round(std::uint64_t q, bool inexact, std::int64_t exponent) {
    // 53 bits are kept, or fewer where the last kept bit would be below 2^-1074 (a subnormal).
    const std::int64_t dropped = std::max<std::int64_t>(std::bit_width(q) - 53, -1074 - exponent);
    if (dropped > 64)
        return 0.0; // below half the smallest subnormal
    std::uint64_t kept = dropped == 64 ? 0 : q >> dropped;
    const std::uint64_t half = std::uint64_t{1} << (dropped - 1);
    const std::uint64_t rest = q & ((half << 1) - 1);
    if (rest > half || (rest == half && (inexact || (kept & 1) != 0)))
        ++kept;
    // The last kept bit is worth 2^(exponent + dropped). A normal number's bit 52 adds the one
    // its exponent field has more, a carry into bit 53 steps to the next binade (or infinity),
    // and a subnormal rounded up to 2^52 becomes the smallest normal number.
    const std::int64_t field = std::min<std::int64_t>(exponent + dropped + 1074, 2047);
    const std::uint64_t bits = (static_cast<std::uint64_t>(field) << 52) + kept;
    constexpr std::uint64_t InfinityBits = 0x7FF0'0000'0000'0000;
    const std::uint64_t clamped = std::min(bits, InfinityBits);
    double value = 0;
    std::memcpy(&value, &clamped, sizeof value); // the web build's library has no std::bit_cast
    return value;
}

} // namespace

double NearestDouble(std::string_view digits, std::int64_t pointExponent) {
    Big n;
    std::uint32_t chunk = 0;
    std::uint32_t scale = 1;
    for (const char digit : digits) {
        chunk = chunk * 10 + static_cast<std::uint32_t>(digit - '0');
        scale *= 10;
        if (scale == 1'000'000'000) {
            MultiplyAdd(n, scale, chunk);
            chunk = 0;
            scale = 1;
        }
    }
    MultiplyAdd(n, scale, chunk);

    // 0.d1...dn * 10^P is the integer d1...dn times 10^e = 5^e * 2^e, e = P - n: the value is
    // n / v * 2^exponent with the power of five in n or in v.
    const std::int64_t e = pointExponent - static_cast<std::int64_t>(digits.size());
    Big v;
    v.Limbs[0] = 1;
    v.Size = 1;
    MultiplyByPowerOfFive(e >= 0 ? n : v, static_cast<std::size_t>(e >= 0 ? e : -e));
    std::int64_t exponent = e;

    // Of the same length, n / v is above 1/2 and below 2.
    const std::size_t nBits = BitLength(n);
    const std::size_t vBits = BitLength(v);
    if (nBits < vBits) {
        ShiftLeft(n, vBits - nBits);
        exponent -= static_cast<std::int64_t>(vBits - nBits);
    } else {
        ShiftLeft(v, nBits - vBits);
        exponent += static_cast<std::int64_t>(nBits - vBits);
    }

    // Long division, a bit at a time: q = n * 2^63 / v rounded down, 2^62 or more; n stays
    // below 2v.
    std::uint64_t q = 0;
    for (int bit = 0; bit < 64; ++bit) {
        q <<= 1;
        if (AtLeast(n, v)) {
            Subtract(n, v);
            q |= 1;
        }
        ShiftLeft(n, 1);
    }
    return Round(q, n.Size != 0, exponent - 63);
}

} // namespace merniks
