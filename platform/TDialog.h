#pragma once

#include "platform/AccessibilityModel.h"
#include "platform/ResponseTable.h"
#include "platform/TWindow.h"

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace merniks {

class TDialog : public TWindow, protected WindowEvents {
public:
    TDialog(TWindow* parent, ResourceId templateId, const ResourceModule* module = nullptr);
    ~TDialog() override;

    // Modeless, as the client of a frame: builds the window and its controls, then SetupWindow().
    bool CreateAsClient(FramePeer& frame);
    // Modal: returns the command that closed it (1 or 2), or -1 if it could not be built.
    int Execute();

    // The close message: a modeless dialog destroys its window, a modal one ends with 2.
    void SendCloseMessage() { OnCloseRequest(); }
    bool IsWindowAlive() const { return Dialog != nullptr; }
    // Lets go of the window when its parent destroys it.
    void ReleaseWindow();

    WindowPeer* Peer() const override { return Dialog.get(); }

    // Tells a screen reader what these controls show, without moving the focus.
    void Announce(std::initializer_list<int> controlIds);
    // Tells a screen reader that these edit fields were opened, applied or restored, and what
    // they hold now.
    void AnnounceFields(FieldsChange change, std::initializer_list<int> controlIds);

protected:
    // Runs once the window and its controls exist, before the user can act.
    virtual void SetupWindow() {}

    bool HandleCommand(int id) override;
    void CmOk();
    void CmCancel();

    void OnCommand(int id) override { RouteCommand(id); }
    void OnCloseRequest() override { CmCancel(); }
    std::optional<std::string> TextToCopy(int focused, bool hasSelection) override;

private:
    const DialogTemplate* FindTemplate() const;
    void BindControls();
    void EndDialog(int result);
    void AnnounceNow(const std::string& text);
    std::vector<int> IndicesOf(std::initializer_list<int> controlIds) const;
    std::string ShownAt(int index) const;

    ResourceId TemplateId;
    std::unique_ptr<DialogPeer> Dialog;
    const DialogTemplate* Template = nullptr; // while the window exists
    AccessibilityModel ReaderModel;
    std::vector<int> GroupsAnnouncedLast; // what the last Announce told: the columns computed last
    bool Modal = false;
    static const Response<TDialog> Responses[]; // sized by its definition
};

} // namespace merniks
