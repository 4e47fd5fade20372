#pragma once

// The program's message loop in the page: posted tasks first, then the user's events, each
// handed to the window it is for. A modal box runs the same loop nested until it ends, which is
// how Execute and MessageBox block their caller: the wait for the next event suspends the whole
// wasm stack (asyncify) and resumes it when the page queues one.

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

class WebLoop {
public:
    // A handle for the page to address `target` by; events for it after Unregister are dropped.
    int Register(DomEventTarget& target);
    void Unregister(int handle);

    void Post(std::function<void()> task) { Tasks.push_back(std::move(task)); }

    // Runs tasks and events until done() holds.
    template <class Done> void RunUntil(Done done) {
        while (!done())
            Step();
    }

private:
    void Step();

    std::map<int, DomEventTarget*> Targets;
    int NextHandle = 1;
    std::deque<std::function<void()>> Tasks;
};

} // namespace merniks::web
