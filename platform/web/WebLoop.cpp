/*
 * Advances the program's loop one step at a time: the oldest posted task if there is one,
 * otherwise one event from the page, routed by its handle to the registered target, or the
 * driver's turn when no event is queued.
 */
#include "platform/web/WebLoop.h"

namespace merniks::web {

namespace {

// The page runs one program; this is its one driver, if a test set one.
IdleTurn* ActiveTurn = nullptr;

} // namespace

void SetIdleTurn(IdleTurn* turn) {
    ActiveTurn = turn;
}

void PassToWindow(WindowEvents& events, DomEventType type, int value) {
    if (type == DomEventType::Command)
        events.OnCommand(value);
    else if (type == DomEventType::Close)
        events.OnCloseRequest();
}

int WebLoop::Register(DomEventTarget& target) {
    const int handle = NextHandle++;
    Targets[handle] = &target;
    return handle;
}

void WebLoop::Unregister(int handle) {
    Targets.erase(handle);
}

void WebLoop::Step() {
    if (!Tasks.empty()) {
        // The task leaves the queue before it runs, because it may run a nested loop that calls
        // Step again and would otherwise start the same task twice.
        std::function<void()> task = std::move(Tasks.front());
        Tasks.pop_front();
        task();
        return;
    }
    if (ActiveTurn != nullptr) {
        if (const std::optional<DomEvent> event = TakeDomEvent())
            Dispatch(*event);
        else
            ActiveTurn->Yield();
        return;
    }
    Dispatch(NextDomEvent());
}

void WebLoop::Dispatch(const DomEvent& event) {
    if (event.Type == DomEventType::Abort)
        Aborted = true;
    else if (const auto target = Targets.find(event.Handle); target != Targets.end())
        target->second->OnDomEvent(event.Type, event.Value);
}

} // namespace merniks::web
