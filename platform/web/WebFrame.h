#pragma once

#include "platform/Backend.h"
#include "platform/MenuBarKeys.h"
#include "platform/web/WebLoop.h"

#include <optional>

namespace merniks::web {

// How the menu bar's answer to a key is packed into one int for the page.
enum class MenuStepPacking {
    ActionMask = 15,
    ItemShift = 4, // the item plus one above the action; 0 for none
};

// The menu bar's answer to a key as the page gets it.
int PackedMenuStep(MenuStep step);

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
    std::optional<MenuBarKeys> MenuKeys; // the menu bar's keyboard, where there is a menu
};

} // namespace merniks::web
