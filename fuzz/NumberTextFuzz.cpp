// Reading a field's text and writing a result: ReadNumber agrees with the C library's strtod on
// the decimal form and is never negative or NaN; FormatMoney agrees with "%.2f" within the
// field's limit and always gives a money text.

#include "Bytes.h"
#include "ExpectedMoney.h"
#include "Require.h"

#include "checks/MoneyText.h"
#include "checks/SameDouble.h"
#include "core/Extended.h"
#include "core/NumberText.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

namespace merniks::fuzz {
namespace {

std::string Hex(double value) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%a", value);
    return buffer;
}

// strtod reads hexadecimal after "0x" too; the form reads only the "0" before the "x".
double ExpectedNumber(std::string_view text) {
    if (text.empty() || text[0] < '0' || text[0] > '9')
        return 0.0;
    if (text.size() >= 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X'))
        return 0.0;
    const std::string terminated(text);
    return std::strtod(terminated.c_str(), nullptr);
}

void CheckPercentRoundTrip(int percent) {
    const std::string text = FormatPercent(PercentToRate(percent));
    Require(text == std::to_string(percent), "a whole percentage comes back from its rate",
            std::to_string(percent) + " gave \"" + text + "\"");
}

void CheckMoney(double value) {
    const std::string text = FormatMoney(value);
    Require(text == ExpectedMoney(value), "FormatMoney writes what %.2f writes within 255",
            Hex(value) + " gave \"" + text + "\", expected \"" + ExpectedMoney(value) + "\"");
    if (!std::signbit(value))
        Require(test::IsMoneyText(text), "a money text", Hex(value) + " gave \"" + text + "\"");
}

void CheckPercent(double rate) {
    const double percent = (Extended(rate) * Extended(100.0)).ToDouble();
    if (std::isnan(percent))
        return;
    char expected[400];
    std::snprintf(expected, sizeof expected, "%.f", percent);
    const std::string text = FormatPercent(rate);
    Require(text == expected, "FormatPercent writes what %.f writes",
            Hex(rate) + " gave \"" + text + "\", expected \"" + expected + "\"");
}

} // namespace
} // namespace merniks::fuzz

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    for (int percent = 0; percent <= 100; ++percent)
        merniks::fuzz::CheckPercentRoundTrip(percent);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace merniks::fuzz;
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    const double value = merniks::ReadNumber(text);
    Require(!(value < 0) && !std::isnan(value), "a read value is never negative or NaN",
            Hex(value));
    const double expected = ExpectedNumber(text);
    Require(merniks::test::SameDouble(value, expected), "ReadNumber reads what strtod reads",
            Hex(value) + " instead of " + Hex(expected));
    CheckMoney(value);
    if (value <= 100 && value == std::floor(value))
        CheckPercentRoundTrip(static_cast<int>(value));

    // The same bytes taken as a double: any value, negative and NaN included.
    Bytes bytes(data, size);
    const double raw = bytes.Double();
    CheckMoney(raw);
    CheckPercent(raw);
    return 0;
}
