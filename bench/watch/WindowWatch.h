#pragma once

#include <sys/types.h>

#include <optional>

struct _XDisplay;

namespace merniks::bench {

struct StartTimes {
    double MapMs;        // from spawn until the top-level window is mapped
    double FirstFrameMs; // from spawn until the first drawing into it
    int DamagedArea;     // pixels covered by the first drawing, as a check on what was seen
};

// Watches the X server for the program started by `spawn`. Must be set up before the spawn so
// that no event of the new program can be missed.
class WindowWatch {
public:
    WindowWatch();
    ~WindowWatch();
    WindowWatch(const WindowWatch&) = delete;
    WindowWatch& operator=(const WindowWatch&) = delete;

    bool Ready() const { return Connection != nullptr; }

    // Waits for the map and the first frame of a top-level window of `pid`; times count from
    // `startMs`. Empty when the time limit passes first.
    std::optional<StartTimes> WaitForFirstFrame(pid_t pid, double startMs, double limitMs);

private:
    _XDisplay* Connection = nullptr;
    int DamageEventBase = 0;
};

} // namespace merniks::bench
