/*
 * Measures a running process through its /proc entries: resident memory, processor time in clock
 * ticks, and scheduler run time summed over its threads. Each reader returns an empty optional
 * when its source cannot be read, and the public function combines the three only if all
 * succeeded. They are read one after another, so the figures are not from a single instant.
 */
#include "ProcessStats.h"

#include <dirent.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>

namespace merniks::bench {

namespace {

std::optional<long> ReadRssKiB(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0)
            return std::stol(line.substr(6));
    return std::nullopt;
}

std::optional<double> ReadTicksMs(pid_t pid) {
    std::ifstream file("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // The command name may hold spaces and parentheses; the fields start after the last ')'.
    const auto end = text.rfind(')');
    if (end == std::string::npos)
        return std::nullopt;
    // Skips the parenthesis and the space after it, so reading starts at field 3.
    std::istringstream fields(text.substr(end + 2));
    std::string field;
    unsigned long long utime = 0;
    unsigned long long stime = 0;
    // Fields 3..13 come before utime (14) and stime (15).
    for (int i = 3; i <= 13; ++i)
        fields >> field;
    if (!(fields >> utime >> stime))
        return std::nullopt;
    // With 100 ticks a second, a sum of 12 ticks is 120 ms.
    return 1000.0 * static_cast<double>(utime + stime) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// Ticks are 10 ms here, as coarse as the figure itself; the scheduler counts nanoseconds.
std::optional<double> ReadRunMs(pid_t pid) {
    const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
    DIR* dir = opendir(tasks.c_str());
    if (dir == nullptr)
        return std::nullopt;
    unsigned long long total = 0;
    while (const dirent* entry = readdir(dir)) {
        // Passes over "." and ".."; the other entries are named after thread ids.
        if (entry->d_name[0] == '.')
            continue;
        std::ifstream schedstat(tasks + "/" + entry->d_name + "/schedstat");
        unsigned long long runNs = 0;
        // The first number is the thread's time on a processor. A thread that ends before its file
        // is read adds nothing.
        if (schedstat >> runNs)
            total += runNs;
    }
    closedir(dir);
    return static_cast<double>(total) / 1e6;
}

} // namespace

std::optional<ProcessStats> ReadProcessStats(pid_t pid) {
    const auto rss = ReadRssKiB(pid);
    const auto ticks = ReadTicksMs(pid);
    const auto run = ReadRunMs(pid);
    if (!rss || !ticks || !run)
        return std::nullopt;
    return ProcessStats{*rss, *ticks, *run};
}

} // namespace merniks::bench
