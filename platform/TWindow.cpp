/*
 * Climbs the parent chain to find who handles a command, which application and resource module
 * apply, and which native window owns a message box.
 */
#include "platform/TWindow.h"

#include "platform/TApplication.h"

namespace merniks {

TWindow::TWindow(TWindow* parent, const ResourceModule* module) : Parent(parent), Module(module) {}

TWindow::~TWindow() = default;

bool TWindow::RouteCommand(int id) {
    for (TWindow* w = this; w != nullptr; w = w->Parent)
        if (w->HandleCommand(id))
            return true;
    return false;
}

TApplication* TWindow::GetApplication() const {
    return Parent != nullptr ? Parent->GetApplication() : nullptr;
}

// The nearest module set on the chain wins; the application's own is the fallback, asked for by
// the topmost window.
const ResourceModule* TWindow::GetModule() const {
    if (Module != nullptr)
        return Module;
    if (Parent != nullptr)
        return Parent->GetModule();
    TApplication* app = GetApplication();
    return app != nullptr ? &app->GetModule() : nullptr;
}

int TWindow::MessageBox(std::string_view text, std::string_view caption, MessageBoxIcon icon) {
    TApplication* app = GetApplication();
    if (app == nullptr)
        return 0;
    // A control wrapper has no peer of its own, so the nearest ancestor with a native window
    // becomes the owner.
    WindowPeer* owner = nullptr;
    for (const TWindow* w = this; w != nullptr && owner == nullptr; w = w->Parent)
        owner = w->Peer();
    return app->GetBackend().MessageBox(owner, text, caption, icon);
}

} // namespace merniks
