// What Russian texts cost at start-up: loading Qt's Russian catalogue and installing it with the
// program's own texts, as the backend does once, timed over rounds in one process; the resident
// memory the first load adds; and a line-edit text looked up through them. Reports, asserts
// nothing. Usage: merniks-catalogue-bench [ROUNDS]   (default 31)

#include "platform/qt/RussianTexts.h"

#include <QApplication>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double Milliseconds(Clock::duration span) {
    return std::chrono::duration<double, std::milli>(span).count();
}

// Resident set size in KiB, from /proc/self/statm.
long ResidentKiB() {
    std::ifstream statm("/proc/self/statm");
    long size = 0;
    long resident = 0;
    statm >> size >> resident;
    return resident * 4;
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char** argv) {
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 31;
    int count = 1;
    QApplication application(count, argv);

    // No string table of its own: the figures are of Qt's catalogue.
    const merniks::ResourceModule noTexts({}, {}, {});
    const long before = ResidentKiB();
    const Clock::time_point start = Clock::now();
    auto first = std::make_unique<merniks::qt::RussianTexts>(noTexts);
    const double firstMs = Milliseconds(Clock::now() - start);
    const long added = ResidentKiB() - before;
    const bool loaded = first->HasQtCatalogue();

    constexpr int lookups = 10000;
    const Clock::time_point lookupStart = Clock::now();
    qsizetype length = 0;
    for (int i = 0; i < lookups; ++i)
        length += QCoreApplication::translate("QLineEdit", "Select All").size();
    const double lookupUs = Milliseconds(Clock::now() - lookupStart) * 1000.0 / lookups;
    first.reset();

    std::vector<double> again;
    for (int i = 0; i < rounds; ++i) {
        const Clock::time_point roundStart = Clock::now();
        const merniks::qt::RussianTexts texts(noTexts);
        again.push_back(Milliseconds(Clock::now() - roundStart));
    }
    std::printf("Qt's catalogue %s (%s)\n", loaded ? "loaded" : "NOT FOUND",
                qPrintable(merniks::qt::RussianTexts::QtCatalogueFolder()));
    std::printf("| figure | value |\n|---|---:|\n");
    std::printf("| first load and install, ms | %.3f |\n", firstMs);
    std::printf("| later loads, median of %d, ms | %.3f |\n", rounds, Median(again));
    std::printf("| later loads, range, ms | %.3f – %.3f |\n",
                *std::min_element(again.begin(), again.end()),
                *std::max_element(again.begin(), again.end()));
    std::printf("| RSS added by the first load, KiB | %ld |\n", added);
    std::printf("| one translated lookup, µs | %.3f |\n", lookupUs);
    return length > 0 ? 0 : 1;
}
