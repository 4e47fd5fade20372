#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>

namespace merniks {

// An unsigned integer of at most Count 32-bit limbs, least significant first; the top limb in
// use is nonzero. For the number texts' exact conversions.
template <std::size_t Count> struct BigInteger {
    std::array<std::uint32_t, Count> Limbs{};
    std::size_t Size = 0;

    std::uint32_t At(std::size_t i) const { return i < Size ? Limbs[i] : 0; }
};

template <std::size_t Count> std::size_t BitLength(const BigInteger<Count>& x) {
    return x.Size == 0 ? 0 : (x.Size - 1) * 32 + std::bit_width(x.Limbs[x.Size - 1]);
}

// x = x * factor + addend
template <std::size_t Count>
void MultiplyAdd(BigInteger<Count>& x, std::uint32_t factor, std::uint32_t addend) {
    std::uint64_t carry = addend;
    for (std::size_t i = 0; i < x.Size; ++i) {
        carry += std::uint64_t{x.Limbs[i]} * factor;
        x.Limbs[i] = static_cast<std::uint32_t>(carry);
        carry >>= 32;
    }
    if (carry != 0)
        x.Limbs[x.Size++] = static_cast<std::uint32_t>(carry);
}

template <std::size_t Count> void ShiftLeft(BigInteger<Count>& x, std::size_t bits) {
    const std::size_t limbs = bits / 32;
    const unsigned rest = bits % 32;
    const std::size_t size = x.Size == 0 ? 0 : (BitLength(x) + bits + 31) / 32;
    // From the top down, so that every limb is read before it is written.
    for (std::size_t i = size; i-- > limbs;) {
        const std::uint64_t pair =
            std::uint64_t{x.At(i - limbs)} << 32 | (i > limbs ? x.At(i - limbs - 1) : 0);
        x.Limbs[i] = static_cast<std::uint32_t>(pair >> (32 - rest));
    }
    std::fill_n(x.Limbs.begin(), std::min(limbs, size), 0);
    x.Size = size;
}

// x = x / divisor; returns the remainder.
template <std::size_t Count> std::uint32_t DivideBy(BigInteger<Count>& x, std::uint32_t divisor) {
    std::uint64_t remainder = 0;
    for (std::size_t i = x.Size; i-- > 0;) {
        const std::uint64_t current = remainder << 32 | x.Limbs[i];
        x.Limbs[i] = static_cast<std::uint32_t>(current / divisor);
        remainder = current % divisor;
    }
    while (x.Size > 0 && x.Limbs[x.Size - 1] == 0)
        --x.Size;
    return static_cast<std::uint32_t>(remainder);
}

} // namespace merniks
