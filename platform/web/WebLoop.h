#pragma once

// The program's message loop in the page: posted tasks first, then the user's events, each
// handed to the window it is for. A modal box runs the same loop nested until it ends, which is
// how Execute and MessageBox block their caller: the wait for the next event suspends the whole
// wasm stack (asyncify) and resumes it when the page queues one.

#include "platform/Backend.h"
#include "platform/web/WebDom.h"

#include <deque>
#include <functional>
#include <map>

namespace merniks::web {

class DomEventTarget {
public:
    virtual void OnDomEvent(DomEventType type, int value) = 0;

protected:
    ~DomEventTarget() = default;
};

// A window's share of the page's events: its commands and its close requests.
void PassToWindow(WindowEvents& events, DomEventType type, int value);

// A test driver that shares the page's one thread with the program (the robot, on a fiber of its
// own) gets the turn whenever the program has nothing to do. While one is set, the program takes
// events without waiting for the page, which keeps every stack switch between the two fibers.
class IdleTurn {
public:
    virtual void Yield() = 0;

protected:
    ~IdleTurn() = default;
};
void SetIdleTurn(IdleTurn* turn);

class WebLoop {
public:
    // A handle for the page to address `target` by; events for it after Unregister are dropped.
    int Register(DomEventTarget& target);
    void Unregister(int handle);

    void Post(std::function<void()> task) { Tasks.push_back(std::move(task)); }

    // Runs tasks and events until done() holds, or the loop was aborted.
    template <class Done> void RunUntil(Done done) {
        while (!Aborted && !done())
            Step();
    }

    // Every loop ends at once: a test driver gave up on the program.
    bool WasAborted() const { return Aborted; }

private:
    void Step();
    void Dispatch(const DomEvent& event);

    std::map<int, DomEventTarget*> Targets;
    int NextHandle = 1;
    bool Aborted = false;
    std::deque<std::function<void()>> Tasks;
};

} // namespace merniks::web
