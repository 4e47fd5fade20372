#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace merniks::fuzz {

// Reads fixed-size fields from the front of a fuzzer input; missing bytes read as zero, so that
// every input, however short, decodes.
class Bytes {
public:
    Bytes(const std::uint8_t* data, std::size_t size) : Next(data), Left(size) {}

    std::uint8_t Byte() {
        std::uint8_t value = 0;
        Take(&value, 1);
        return value;
    }

    // Any bit pattern, NaNs and negatives included.
    double Double() {
        std::uint64_t bits = 0;
        Take(&bits, sizeof bits);
        return std::bit_cast<double>(bits);
    }

private:
    void Take(void* out, std::size_t count) {
        const std::size_t available = count < Left ? count : Left;
        if (available > 0)
            std::memcpy(out, Next, available);
        Next += available;
        Left -= available;
    }

    const std::uint8_t* Next;
    std::size_t Left;
};

} // namespace merniks::fuzz
