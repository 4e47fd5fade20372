#pragma once

#include <sys/types.h>

#include <optional>

namespace merniks::bench {

struct ProcessStats {
    long RssKiB;
    double CpuTicksMs; // utime + stime, in whole clock ticks
    double CpuRunMs;   // run time of all threads from the scheduler, in nanoseconds
};

std::optional<ProcessStats> ReadProcessStats(pid_t pid);

} // namespace merniks::bench
