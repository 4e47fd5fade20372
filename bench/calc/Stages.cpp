// Where merniks-calc's time goes: the same rows as `merniks-calc --format csv` at the default
// rates, timed stage by stage in memory on one thread. Reports; asserts nothing.
// Usage: merniks-bench-calc-stages AMOUNTS_FILE

#include "core/NumberText.h"
#include "core/Tax.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace merniks;
using Clock = std::chrono::steady_clock;

// Averages the time since start over the rows, so 2 ms over 1000 rows gives 2000 ns. The caller
// must rule out zero rows first.
double NanosecondsPerRow(Clock::time_point start, std::size_t rows) {
    const std::chrono::duration<double, std::nano> spent = Clock::now() - start;
    return spent.count() / static_cast<double>(rows);
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: merniks-bench-calc-stages AMOUNTS_FILE\n", stderr);
        return 2;
    }
    std::ifstream file(argv[1], std::ios::binary);
    // The whole file is read before the first clock reading, so disk time stays out of the
    // figures. The lines are views into this string, which must outlive them.
    const std::string input{std::istreambuf_iterator<char>(file), {}};
    std::vector<std::string_view> lines;
    for (std::size_t at = 0; at < input.size();) {
        // Without a final newline find returns npos, which min cuts to the input's size. For
        // "1\n2\n" the views are "1" and "2", and at reaches 4, the size, so the last newline adds
        // no empty row. A blank line in between does count as a row.
        const std::size_t end = std::min(input.find('\n', at), input.size());
        lines.push_back(std::string_view(input).substr(at, end - at));
        at = end + 1;
    }
    const std::size_t rows = lines.size();
    // A file that is empty or cannot be opened ends here, before any division by rows.
    if (rows == 0)
        return 2;

    auto start = Clock::now();
    // The vector is allocated after the clock starts, so its cost belongs to the stage; the same
    // holds for the next two stages.
    std::vector<double> amounts(rows);
    for (std::size_t i = 0; i < rows; ++i)
        amounts[i] = ReadNumber(lines[i]);
    const double reading = NanosecondsPerRow(start, rows);

    start = Clock::now();
    const TaxRates rates{0.2, 0.05};
    const TaxSwitches both{true, true};
    std::vector<TaxBreakdown> direct(rows);
    std::vector<TaxBreakdown> reverse(rows);
    for (std::size_t i = 0; i < rows; ++i) {
        direct[i] = ComputeDirect(amounts[i], rates, both);
        reverse[i] = ComputeReverse(amounts[i], rates, both);
    }
    const double computing = NanosecondsPerRow(start, rows);

    start = Clock::now();
    // A row starts with used below 65536 and adds at most eight texts with one separator each, so
    // this slack lets a row finish before the check for a full buffer.
    std::vector<char> buffer((1 << 16) + 8 * (MaxMoneyText + 1));
    std::size_t used = 0;
    std::size_t bytes = 0;
    for (std::size_t i = 0; i < rows; ++i) {
        const TaxBreakdown& d = direct[i];
        const TaxBreakdown& r = reverse[i];
        for (const double value :
             {d.Net, d.Vat, d.SalesTax, d.Gross, r.Gross, r.Vat, r.SalesTax, r.Net}) {
            char* const end = WriteMoney(buffer.data() + used, value);
            *end = ',';
            used = static_cast<std::size_t>(end + 1 - buffer.data());
        }
        // Turns the comma after the eighth value into the row's end.
        buffer[used - 1] = '\n';
        // A full buffer is counted and then overwritten rather than written out, which keeps
        // output cost out of this stage.
        if (used >= 1 << 16) {
            bytes += used;
            used = 0;
        }
    }
    // Adds the last part, which stayed under the threshold.
    bytes += used;
    const double writing = NanosecondsPerRow(start, rows);

    std::printf("rows %zu, CSV bytes %zu\n", rows, bytes);
    std::printf("reading the amounts      %6.1f ns per row\n", reading);
    std::printf("both breakdowns          %6.1f ns per row\n", computing);
    std::printf("eight money texts, CSV   %6.1f ns per row\n", writing);
    std::printf("sum                      %6.1f ns per row\n", reading + computing + writing);
    return 0;
}
