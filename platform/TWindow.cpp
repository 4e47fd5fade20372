/*
 * Climbs the chain of parents for what a window lacks itself: a command's handler, the backend,
 * the resources or a native owner for a message box.
 */
#include "platform/TWindow.h"

namespace merniks {

TWindow::TWindow(TWindow* parent, const ResourceModule* module) : Parent(parent), Module(module) {}

TWindow::~TWindow() = default;

bool TWindow::RouteCommand(int id) {
    for (TWindow* w = this; w != nullptr; w = w->Parent)
        if (w->HandleCommand(id))
            return true;
    return false;
}

Backend* TWindow::GetBackend() const {
    return Parent != nullptr ? Parent->GetBackend() : nullptr;
}

// The nearest module wins, so a window given its own hides its parents'.
const ResourceModule* TWindow::GetModule() const {
    if (Module != nullptr)
        return Module;
    return Parent != nullptr ? Parent->GetModule() : nullptr;
}

int TWindow::MessageBox(std::string_view text, std::string_view caption, MessageBoxIcon icon) {
    Backend* backend = GetBackend();
    if (backend == nullptr)
        return 0;
    WindowPeer* owner = nullptr;
    // Stops at the nearest window that has a peer; with none the owner stays null.
    for (const TWindow* w = this; w != nullptr && owner == nullptr; w = w->Parent)
        owner = w->Peer();
    return backend->MessageBox(owner, text, caption, icon);
}

} // namespace merniks
