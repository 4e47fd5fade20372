#include "platform/TDialog.h"

#include "platform/DialogManager.h"
#include "platform/TApplication.h"
#include "platform/TControl.h"

namespace merniks {

const Response<TDialog> TDialog::Responses[]{
    {OkCommand, &TDialog::CmOk},
    {CancelCommand, &TDialog::CmCancel},
};

TDialog::TDialog(TWindow* parent, ResourceId templateId, const ResourceModule* module)
    : TWindow(parent, module), TemplateId(templateId) {}

TDialog::~TDialog() {
    for (const auto& child : GetChildren())
        if (auto* control = dynamic_cast<TControl*>(child.get()))
            control->Bind(nullptr);
}

const DialogTemplate* TDialog::FindTemplate() const {
    const ResourceModule* module = GetModule();
    return module != nullptr ? module->FindDialog(TemplateId) : nullptr;
}

void TDialog::BindControls() {
    for (const auto& child : GetChildren())
        if (auto* control = dynamic_cast<TControl*>(child.get()))
            control->Bind(Dialog != nullptr ? Dialog->Control(control->GetId()) : nullptr);
}

bool TDialog::CreateAsClient(FramePeer& frame) {
    const DialogTemplate* dialog = FindTemplate();
    if (dialog == nullptr)
        return false;
    Modal = false;
    Dialog = frame.CreateClient(*this, *dialog);
    BindControls();
    SetupWindow();
    return true;
}

int TDialog::Execute() {
    const DialogTemplate* dialog = FindTemplate();
    TApplication* app = GetApplication();
    if (dialog == nullptr || app == nullptr)
        return -1;
    auto* owner = GetParent() != nullptr ? dynamic_cast<DialogPeer*>(GetParent()->Peer()) : nullptr;
    Modal = true;
    Dialog = app->GetBackend().CreateModalDialog(*this, *dialog, owner);
    BindControls();
    SetupWindow();
    const int result = Dialog->RunModal();
    Dialog.reset();
    BindControls();
    return result;
}

void TDialog::ReleaseWindow() {
    Dialog.reset();
    BindControls();
}

void TDialog::Announce(std::initializer_list<int> controlIds) {
    if (Dialog != nullptr)
        Dialog->Announce(controlIds);
}

bool TDialog::HandleCommand(int id) {
    return Respond<TDialog>(*this, Responses, id) || TWindow::HandleCommand(id);
}

void TDialog::CmOk() {
    EndDialog(OkCommand);
}

void TDialog::CmCancel() {
    EndDialog(CancelCommand);
}

void TDialog::EndDialog(int result) {
    if (Dialog == nullptr)
        return;
    if (Modal) {
        Dialog->EndModal(result);
        return;
    }
    Dialog->Destroy();
    Dialog.reset();
    BindControls();
    if (auto* parent = GetParent())
        parent->ChildDestroyed(*this);
}

} // namespace merniks
