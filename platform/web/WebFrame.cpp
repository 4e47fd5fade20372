#include "platform/web/WebFrame.h"

#include "platform/DialogUnits.h"
#include "platform/web/WebDialog.h"

#include <emscripten/emscripten.h>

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
    if (attributes.Menu != nullptr) {
        for (const MenuItemTemplate& item : attributes.Menu->Items)
            DomAddMenuItem(Handle, item.CommandId, item.Text);
        MenuKeys.emplace(*attributes.Menu);
        DomSetMenuKeys(Handle, &*MenuKeys);
    }
}

int PackedMenuStep(MenuStep step) {
    return static_cast<int>(step.Action) |
           (step.Item + 1) << static_cast<int>(MenuStepPacking::ItemShift);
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

// The frame grows as the layer decides, so that the form shows whole with its margins, at the
// base units the page really draws with (a larger minimum font size, zoom, text spacing, a wider fallback font). The menu bar
// may take another line once the width changes, hence a second look.
void WebFramePeer::GrowToHoldClient() const {
    if (ClientTemplate == nullptr)
        return;
    for (int pass = 0; pass < 2; ++pass) {
        const std::optional<BaseUnits> units = DomDialogUnits(ClientHandle);
        if (!units)
            return;
        const PixelSize growth =
            GrowthToShowControls(*ClientTemplate, *units, DomClientArea(Handle));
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

// The page asks the menu bar about each key and click as it arrives (MenuKey, a character).
extern "C" EMSCRIPTEN_KEEPALIVE int merniks_web_menu_key(merniks::MenuBarKeys* keys, int key,
                                                         int letter) {
    if (keys == nullptr)
        return 0;
    return merniks::web::PackedMenuStep(
        keys->Press(static_cast<merniks::MenuKey>(key), static_cast<char32_t>(letter)));
}
