#include "platform/web/WebFrame.h"

#include "platform/web/WebDialog.h"

#include <cstdint>
#include <vector>

namespace merniks::web {

WebFramePeer::WebFramePeer(WebLoop& loop, WindowEvents& events, const FrameAttributes& attributes)
    : Loop(loop), Events(events), Handle(loop.Register(*this)) {
    DomCreateFrame(Handle, attributes.Title, attributes.Width, attributes.Height,
                   attributes.Buttons == FrameButtons::MinimizeAndMaximize);
    if (attributes.Icon != nullptr && !attributes.Icon->Images.empty()) {
        const IconImage& image = attributes.Icon->Images.front();
        std::vector<std::uint32_t> pixels;
        pixels.reserve(image.Pixels.size());
        for (std::uint8_t index : image.Pixels)
            pixels.push_back(index < image.Palette.size() ? image.Palette[index] : 0);
        DomSetIcon(Handle, image.Width, image.Height, pixels.data());
    }
    if (attributes.Menu != nullptr)
        for (const MenuItemTemplate& item : attributes.Menu->Items)
            DomAddMenuItem(Handle, item.CommandId, item.Text);
}

WebFramePeer::~WebFramePeer() {
    Destroy();
    Loop.Unregister(Handle);
}

void WebFramePeer::Show() {
    if (Alive)
        DomShowFrame(Handle);
}

void WebFramePeer::Destroy() {
    if (!Alive)
        return;
    Alive = false;
    DomDestroyFrame(Handle);
}

std::unique_ptr<DialogPeer> WebFramePeer::CreateClient(WindowEvents& events,
                                                       const DialogTemplate& dialog) {
    return std::make_unique<WebDialogPeer>(Loop, events, dialog, DomDialogKind::Client);
}

void WebFramePeer::OnDomEvent(DomEventType type, int value) {
    if (Alive)
        PassToWindow(Events, type, value);
}

} // namespace merniks::web
