#include "platform/TFrameWindow.h"

#include "platform/LayerTexts.h"
#include "platform/TApplication.h"

namespace merniks {

TFrameWindow::TFrameWindow(TWindow* parent, std::string_view title, std::unique_ptr<TDialog> client,
                           bool /*shrinkToClient*/)
    : TWindow(parent), Title(title), Client(std::move(client)) {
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

bool TFrameWindow::Create(TApplication& app) {
    App = &app;
    FrameAttributes attributes;
    attributes.Title = Title;
    attributes.Width = Attr.W;
    attributes.Height = Attr.H;
    attributes.Buttons = (Attr.Style & FrameMaximizeBox) != 0 ? FrameButtons::MinimizeAndMaximize
                                                              : FrameButtons::MinimizeOnly;
    attributes.Icon = Icon;
    const ResourceModule* module = GetModule();
    attributes.Menu = (MenuId != 0 && module != nullptr) ? module->FindMenu(MenuId) : nullptr;
    Backend& backend = app.GetBackend();
    Frame = backend.CreateFrame(*this, attributes);
    if (Frame == nullptr) {
        backend.ReportStartFailure(app.GetModule().FindString(NoFrameText), Title);
        return false;
    }
    if (Client == nullptr || Client->CreateAsClient(*Frame))
        return true;
    backend.ReportStartFailure(app.GetModule().FindString(NoFormText), Title);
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
    if (&child == Client.get() && App != nullptr)
        App->GetBackend().Post([this] { CloseWindow(); });
}

void TFrameWindow::CloseWindow() {
    if (Frame == nullptr)
        return;
    if (Client != nullptr)
        Client->ReleaseWindow();
    Frame->Destroy();
    Frame.reset();
    if (App != nullptr)
        App->MainWindowDestroyed(*this);
}

} // namespace merniks
