#include "platform/web/WebFrame.h"

#include "platform/DialogUnits.h"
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
    if (!Alive)
        return;
    DomShowFrame(Handle);
    GrowToHoldClient();
}

// The frame grows until the form shows whole with its margins, at the base units the page really
// draws with (a larger minimum font size, zoom, text spacing, a wider fallback font). The menu bar
// may take another line once the width changes, hence a second look.
void WebFramePeer::GrowToHoldClient() const {
    if (ClientTemplate == nullptr)
        return;
    for (int pass = 0; pass < 2; ++pass) {
        const std::optional<BaseUnits> units = DomDialogUnits(ClientHandle);
        if (!units)
            return;
        const PixelSize growth =
            GrowthToHold(DomClientArea(Handle), ClientSizeFor(*ClientTemplate, *units));
        if (growth == PixelSize{})
            return;
        DomGrowFrame(Handle, growth.Width, growth.Height);
    }
}

void WebFramePeer::Destroy() {
    if (!Alive)
        return;
    Alive = false;
    DomDestroyFrame(Handle);
}

std::unique_ptr<DialogPeer> WebFramePeer::CreateClient(WindowEvents& events,
                                                       const DialogTemplate& dialog) {
    auto client = std::make_unique<WebDialogPeer>(Loop, events, dialog, DomDialogKind::Client);
    ClientTemplate = &dialog;
    ClientHandle = client->DomHandle();
    return client;
}

void WebFramePeer::OnDomEvent(DomEventType type, int value) {
    if (Alive)
        PassToWindow(Events, type, value);
}

} // namespace merniks::web
