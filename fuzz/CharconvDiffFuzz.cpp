// The number text against the standard library's to_chars and from_chars: the input is read both
// as a field's text and as the bits of a double to write.

#include "Bytes.h"
#include "CharconvDiff.h"
#include "Require.h"

#include <cstdint>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace merniks;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::string read = charconv_diff::ReadDifference(text);
    fuzz::Require(read.empty(), "ReadNumber reads what from_chars reads", read);

    fuzz::Bytes bytes(data, size);
    const std::string written = charconv_diff::FixedTextDifference(bytes.Double());
    fuzz::Require(written.empty(), "FixedText writes what to_chars writes", written);
    return 0;
}
