/*
 * Times a program's first window by listening to the X server. The constructor subscribes to
 * events on the root window, and the wait then follows each new top-level window from creation
 * through mapping to its first reported damage. The process id stored on a window tells whether it
 * belongs to the program. Construction must precede the program's start, and Ready must hold
 * before waiting, since the wait uses the connection unchecked.
 */
#include "WindowWatch.h"

#include "Clock.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>
#include <poll.h>

#include <cstdio>
#include <map>

namespace merniks::bench {

namespace {

// Windows of the program may vanish between our seeing them and our asking about them.
int IgnoreXError(Display* /*display*/, XErrorEvent* /*error*/) {
    // Returning lets the run go on; Xlib's default handler would end the process.
    return 0;
}

std::optional<pid_t> WindowPid(Display* display, Window window) {
    const Atom wmPid = XInternAtom(display, "_NET_WM_PID", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    std::optional<pid_t> pid;
    if (XGetWindowProperty(display, window, wmPid, 0, 1, False, XA_CARDINAL, &type, &format, &count,
                           &after, &data) == Success &&
        data != nullptr && format == 32 && count == 1)
        pid = static_cast<pid_t>(*reinterpret_cast<unsigned long*>(data));
    if (data != nullptr)
        XFree(data);
    return pid;
}

} // namespace

WindowWatch::WindowWatch() {
    Connection = XOpenDisplay(nullptr);
    if (Connection == nullptr)
        return;
    int errorBase = 0;
    if (!XDamageQueryExtension(Connection, &DamageEventBase, &errorBase)) {
        std::fprintf(stderr, "merniks-watch: the X server has no DAMAGE extension\n");
        XCloseDisplay(Connection);
        Connection = nullptr;
        return;
    }
    int major = 1;
    int minor = 1;
    // The extension expects the client to announce its version before other damage requests.
    XDamageQueryVersion(Connection, &major, &minor);
    XSetErrorHandler(IgnoreXError);
    XSelectInput(Connection, DefaultRootWindow(Connection), SubstructureNotifyMask);
    // Waits until the server has handled the subscription, so a program started afterwards cannot
    // create its window unseen.
    XSync(Connection, False);
}

WindowWatch::~WindowWatch() {
    if (Connection != nullptr)
        XCloseDisplay(Connection);
}

std::optional<StartTimes> WindowWatch::WaitForFirstFrame(pid_t pid, double startMs,
                                                         double limitMs) {
    const Window root = DefaultRootWindow(Connection);
    // Damage is watched from creation: a window drawn right after its map must not slip past.
    std::map<Window, Damage> damages;
    Window target = None;
    double mapMs = 0;
    std::optional<StartTimes> result;

    while (!result) {
        // Events that Xlib has already queued no longer make the socket readable, so poll is used
        // only when the queue is empty.
        if (XPending(Connection) == 0) {
            const double left = startMs + limitMs - NowMs();
            if (left <= 0)
                break;
            pollfd fd{ConnectionNumber(Connection), POLLIN, 0};
            // Adding 1 rounds the wait up: with 0.4 ms left, a timeout of 0 would make the loop
            // spin.
            poll(&fd, 1, static_cast<int>(left) + 1);
            continue;
        }
        XEvent event;
        XNextEvent(Connection, &event);
        const double at = NowMs() - startMs;
        if (event.type == CreateNotify && event.xcreatewindow.parent == root) {
            const Window window = event.xcreatewindow.window;
            // Raw rectangles report each drawing as it comes, without the damage having to be
            // subtracted first.
            damages[window] = XDamageCreate(Connection, window, XDamageReportRawRectangles);
        } else if (event.type == MapNotify && event.xmap.event == root && target == None &&
                   !event.xmap.override_redirect) {
            // A window without a process id gives an empty optional, which never equals pid. The
            // first match becomes the target, and later maps are ignored.
            if (WindowPid(Connection, event.xmap.window) == pid) {
                target = event.xmap.window;
                mapMs = at;
            }
        } else if (event.type == DamageEventBase + XDamageNotify) {
            const auto& damage = reinterpret_cast<const XDamageNotifyEvent&>(event);
            // Drawing seen before the target is mapped does not count as the first frame.
            if (target != None && damage.drawable == target)
                result = StartTimes{mapMs, at, damage.area.width * damage.area.height};
        }
    }
    // Some windows may be gone by now; the errors this causes go to the handler above, and the
    // sync collects them before returning.
    for (const auto& [window, damage] : damages)
        XDamageDestroy(Connection, damage);
    XSync(Connection, False);
    return result;
}

} // namespace merniks::bench
