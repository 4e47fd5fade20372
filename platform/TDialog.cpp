/*
 * Carries one dialog from its template to a native window and back, either as a frame's client or
 * as a modal window. Both ways store the template, build the reader model, create the peer, bind
 * the control wrappers and then call SetupWindow. Dialog is the shared state: a null one means no
 * window, and BindControls must follow each change of it, or the wrappers keep pointers to
 * controls that are gone.
 */
#include "platform/TDialog.h"

#include "platform/CopyRule.h"
#include "platform/DialogManager.h"
#include "platform/TControl.h"

namespace merniks {

const Response<TDialog> TDialog::Responses[]{
    {OkCommand, &TDialog::CmOk},
    {CancelCommand, &TDialog::CmCancel},
};

TDialog::TDialog(TWindow* parent, ResourceId templateId, const ResourceModule* module)
    : TWindow(parent, module), TemplateId(templateId) {}

// The wrappers sit in the base class's child list and are destroyed after Dialog, so they are
// unbound first.
TDialog::~TDialog() {
    for (const auto& child : GetChildren())
        if (auto* control = child->AsControl())
            control->Bind(nullptr);
}

const DialogTemplate* TDialog::FindTemplate() const {
    const ResourceModule* module = GetModule();
    return module != nullptr ? module->FindDialog(TemplateId) : nullptr;
}

void TDialog::BindControls() {
    for (const auto& child : GetChildren())
        if (auto* control = child->AsControl())
            control->Bind(Dialog != nullptr ? Dialog->Control(control->GetId()) : nullptr);
}

bool TDialog::CreateAsClient(FramePeer& frame) {
    const DialogTemplate* dialog = FindTemplate();
    if (dialog == nullptr)
        return false;
    Modal = false;
    Template = dialog;
    ReaderModel = BuildAccessibilityModel(*dialog, DialogUse::Client);
    Dialog = frame.CreateClient(*this, *dialog);
    if (Dialog == nullptr)
        return false;
    // SetupWindow may fill controls in, and SetText on an unbound wrapper does nothing.
    BindControls();
    SetupWindow();
    return true;
}

int TDialog::Execute() {
    const DialogTemplate* dialog = FindTemplate();
    Backend* backend = GetBackend();
    if (dialog == nullptr || backend == nullptr)
        return -1;
    WindowPeer* parentPeer = GetParent() != nullptr ? GetParent()->Peer() : nullptr;
    DialogPeer* owner = parentPeer != nullptr ? parentPeer->AsDialog() : nullptr;
    Modal = true;
    Template = dialog;
    ReaderModel = BuildAccessibilityModel(*dialog, DialogUse::Window);
    Dialog = backend->CreateModalDialog(*this, *dialog, owner);
    if (Dialog == nullptr)
        return -1;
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

std::vector<int> TDialog::IndicesOf(std::initializer_list<int> controlIds) const {
    std::vector<int> indices;
    if (Template == nullptr)
        return indices;
    // The result follows the order of controlIds, and an id used twice in the template gives both
    // indices: with template ids 5, -1, 5, asking for 5 gives 0 and 2, asking for -1 gives
    // nothing.
    for (const int id : controlIds)
        for (std::size_t i = 0; i < Template->Controls.size(); ++i)
            if (Template->Controls[i].Id == id && id != NoControlId)
                indices.push_back(static_cast<int>(i));
    return indices;
}

// A control without an id keeps its template text: the program cannot reach it to change it.
std::string TDialog::ShownAt(int index) const {
    // Callers test Dialog first; Template is stored before Dialog is, so it is set too.
    const ControlTemplate& control = Template->Controls[static_cast<std::size_t>(index)];
    if (ControlPeer* peer = control.Id != NoControlId ? Dialog->Control(control.Id) : nullptr)
        return peer->Text();
    return std::string(control.Text);
}

void TDialog::AnnounceNow(const std::string& text) {
    if (Dialog != nullptr && !text.empty())
        Dialog->Announce(text);
}

void TDialog::Announce(std::initializer_list<int> controlIds) {
    if (Dialog == nullptr)
        return;
    // Kept for TextToCopy, which describes the same groups again with the texts shown by then.
    GroupsAnnouncedLast = IndicesOf(controlIds);
    AnnounceNow(
        DescribeShown(ReaderModel, GroupsAnnouncedLast, [this](int i) { return ShownAt(i); }));
}

std::optional<std::string> TDialog::TextToCopy(int focused, bool hasSelection) {
    if (Dialog == nullptr || Template == nullptr ||
        !CopiesDialogText(Template->Controls, focused, hasSelection))
        return std::nullopt;
    std::string text =
        DialogTextToCopy(ReaderModel, GroupsAnnouncedLast, [this](int i) { return ShownAt(i); });
    if (text.empty())
        return std::nullopt;
    return text;
}

// Leaves GroupsAnnouncedLast alone, so a later copy still concerns the last Announce.
void TDialog::AnnounceFields(FieldsChange change, std::initializer_list<int> controlIds) {
    if (Dialog == nullptr)
        return;
    AnnounceNow(DescribeFieldsChange(ReaderModel, change, IndicesOf(controlIds),
                                     [this](int i) { return ShownAt(i); }));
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
    // A modal window is only told to end here: Execute still sits in RunModal and drops Dialog
    // once that returns.
    if (Modal) {
        Dialog->EndModal(result);
        return;
    }
    Dialog->Destroy();
    Dialog.reset();
    BindControls();
    // Told last, when Dialog is already null and IsWindowAlive answers false.
    if (auto* parent = GetParent())
        parent->ChildDestroyed(*this);
}

} // namespace merniks
