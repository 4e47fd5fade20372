#include "platform/web/WebLoop.h"

namespace merniks::web {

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
        std::function<void()> task = std::move(Tasks.front());
        Tasks.pop_front();
        task();
        return;
    }
    const DomEvent event = NextDomEvent();
    if (const auto target = Targets.find(event.Handle); target != Targets.end())
        target->second->OnDomEvent(event.Type, event.Value);
    DomEventDone(event.Type);
}

} // namespace merniks::web
