/*
 * Reads a monotonic clock in milliseconds; only differences between readings carry meaning.
 */
#pragma once

#include <ctime>

namespace merniks::bench {

inline double NowMs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

} // namespace merniks::bench
