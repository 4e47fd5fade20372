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
    Bytes(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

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
        const std::size_t available = count < size_ ? count : size_;
        if (available > 0)
            std::memcpy(out, data_, available);
        data_ += available;
        size_ -= available;
    }

    const std::uint8_t* data_;
    std::size_t size_;
};

} // namespace merniks::fuzz
