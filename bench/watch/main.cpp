// Starts a program, times its first window from the X server's side, reads what the process
// weighs right after the first frame, and ends it.
//
// Usage: merniks-watch [--limit-ms N] PROGRAM [ARG...]
// Prints one line: map_ms first_frame_ms rss_kib cpu_ms cpu_ticks_ms damaged_px
#include "Clock.h"
#include "ProcessStats.h"
#include "WindowWatch.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

extern char** environ;

namespace {

using merniks::bench::NowMs;

// Ends the child we started; a program that ignores the request is killed.
void EndChild(pid_t pid) {
    kill(pid, SIGTERM);
    const double deadline = NowMs() + 2000;
    while (NowMs() < deadline) {
        if (waitpid(pid, nullptr, WNOHANG) == pid)
            return;
        usleep(1000);
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
}

} // namespace

int main(int argc, char** argv) {
    double limitMs = 10000;
    int first = 1;
    if (argc > 2 && std::strcmp(argv[1], "--limit-ms") == 0) {
        limitMs = std::atof(argv[2]);
        first = 3;
    }
    if (first >= argc) {
        std::fprintf(stderr, "usage: merniks-watch [--limit-ms N] PROGRAM [ARG...]\n");
        return 2;
    }

    merniks::bench::WindowWatch watch;
    if (!watch.Ready()) {
        std::fprintf(stderr, "merniks-watch: cannot open the X display %s\n",
                     std::getenv("DISPLAY") ? std::getenv("DISPLAY") : "(DISPLAY unset)");
        return 2;
    }

    pid_t pid = 0;
    const double startMs = NowMs();
    if (const int error = posix_spawnp(&pid, argv[first], nullptr, nullptr, argv + first, environ);
        error != 0) {
        std::fprintf(stderr, "merniks-watch: cannot start %s: %s\n", argv[first],
                     std::strerror(error));
        return 2;
    }

    const auto times = watch.WaitForFirstFrame(pid, startMs, limitMs);
    const auto stats = times ? merniks::bench::ReadProcessStats(pid) : std::nullopt;
    EndChild(pid);

    if (!times || !stats) {
        std::fprintf(stderr, "merniks-watch: %s showed no frame within %.0f ms\n", argv[first],
                     limitMs);
        return 1;
    }
    std::printf("%.2f %.2f %ld %.2f %.0f %d\n", times->MapMs, times->FirstFrameMs, stats->RssKiB,
                stats->CpuRunMs, stats->CpuTicksMs, times->DamagedArea);
    return 0;
}
