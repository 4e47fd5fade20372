#pragma once

#include "platform/Backend.h"
#include "platform/web/WebLoop.h"

namespace merniks::web {

// The frame is the page: its title, its menu bar, and the form inside.
class WebFramePeer final : public FramePeer, private DomEventTarget {
public:
    WebFramePeer(WebLoop& loop, WindowEvents& events, const FrameAttributes& attributes);
    ~WebFramePeer() override;

    void Show() override;
    void Destroy() override;
    std::unique_ptr<DialogPeer> CreateClient(WindowEvents& events,
                                             const DialogTemplate& dialog) override;

private:
    void OnDomEvent(DomEventType type, int value) override;
    void GrowToHoldClient() const;

    WebLoop& Loop;
    WindowEvents& Events;
    int Handle;
    bool Alive = true;
    // The client's template and page handle, for the size it needs once shown.
    const DialogTemplate* ClientTemplate = nullptr;
    int ClientHandle = 0;
};

} // namespace merniks::web
