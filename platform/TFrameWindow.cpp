/*
 * Joins a native frame to the dialog that fills it and keeps their ends together. Create makes the
 * frame first, as the client is built inside it; closing goes the other way, the client letting go
 * before the frame is destroyed. A client that closes by itself comes back through ChildDestroyed
 * and takes the frame with it.
 */
#include "platform/TFrameWindow.h"

#include "platform/LayerTexts.h"

namespace merniks {

TFrameWindow::TFrameWindow(TWindow* parent, std::string_view title, std::unique_ptr<TDialog> client,
                           bool /*shrinkToClient*/)
    : TWindow(parent), Title(title), Client(std::move(client)) {
    // From here on the client's commands and its search for backend and module climb to this
    // frame.
    if (Client != nullptr)
        Client->SetParentWindow(this);
}

TFrameWindow::~TFrameWindow() = default;

void TFrameWindow::SetIcon(const ResourceModule& module, std::string_view iconName) {
    Icon = module.FindIcon(iconName);
}

void TFrameWindow::AssignMenu(int menuId) {
    MenuId = menuId;
}

bool TFrameWindow::Create(Backend& backend, const ResourceModule& module,
                          std::function<void()> destroyed) {
    TheBackend = &backend;
    // Must precede CreateAsClient: a client without a module of its own finds its template through
    // this one.
    Module = &module;
    Destroyed = std::move(destroyed);
    FrameAttributes attributes;
    attributes.Title = Title;
    attributes.Width = Attr.W;
    attributes.Height = Attr.H;
    attributes.Buttons = (Attr.Style & FrameMaximizeBox) != 0 ? FrameButtons::MinimizeAndMaximize
                                                              : FrameButtons::MinimizeOnly;
    attributes.Icon = Icon;
    attributes.Menu = MenuId != 0 ? module.FindMenu(MenuId) : nullptr;
    Frame = backend.CreateFrame(*this, attributes);
    if (Frame == nullptr) {
        backend.ReportStartFailure(module.FindString(NoFrameText), Title);
        return false;
    }
    if (Client == nullptr || Client->CreateAsClient(*Frame))
        return true;
    backend.ReportStartFailure(module.FindString(NoFormText), Title);
    return false;
}

void TFrameWindow::Show(int /*showCommand*/) {
    if (Frame != nullptr)
        Frame->Show();
}

void TFrameWindow::OnCommand(int id) {
    // Menu commands go to the client, which hands on to its parents what it does not handle.
    if (Client != nullptr && Client->IsWindowAlive())
        Client->RouteCommand(id);
    else
        RouteCommand(id);
}

void TFrameWindow::ChildDestroyed(TWindow& child) {
    // Posted, not called: the client is still inside its EndDialog when it reports.
    if (&child == Client.get() && TheBackend != nullptr)
        TheBackend->Post([this] { CloseWindow(); });
}

void TFrameWindow::CloseWindow() {
    // A second close finds Frame null and stops, so Destroyed isn't run again.
    if (Frame == nullptr)
        return;
    if (Client != nullptr)
        Client->ReleaseWindow();
    Frame->Destroy();
    Frame.reset();
    if (Destroyed)
        Destroyed();
}

} // namespace merniks
