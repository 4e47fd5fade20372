#pragma once

#include "platform/TDialog.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace merniks {

// Create tests FrameMaximizeBox to choose between a minimize button alone and both buttons.
enum FrameStyle : std::uint32_t {
    FrameCaption = 1u << 0,
    FrameSystemMenu = 1u << 1,
    FrameSizingBorder = 1u << 2,
    FrameMinimizeBox = 1u << 3,
    FrameMaximizeBox = 1u << 4,
    FrameVisible = 1u << 5,
    FrameClipChildren = 1u << 6,
    FrameOverlappedWindow = FrameCaption | FrameSystemMenu | FrameSizingBorder | FrameMinimizeBox |
                            FrameMaximizeBox | FrameVisible | FrameClipChildren,
};

struct FrameWindowAttr {
    std::uint32_t Style = FrameOverlappedWindow;
    int W = 0; // outer size in pixels; 0 lets the system choose
    int H = 0;
};

// A top-level window whose client is a modeless dialog that always covers its client area.
class TFrameWindow : public TWindow, protected WindowEvents {
public:
    // Takes ownership of client, which may be null; the frame then handles commands itself.
    TFrameWindow(TWindow* parent, std::string_view title, std::unique_ptr<TDialog> client,
                 bool shrinkToClient = false);
    ~TFrameWindow() override;

    FrameWindowAttr Attr;

    void SetIcon(const ResourceModule& module, std::string_view iconName);
    void AssignMenu(int menuId);

    // Builds the frame and its client on `backend`; `destroyed` runs once its window is gone.
    bool Create(Backend& backend, const ResourceModule& module, std::function<void()> destroyed);
    void Show(int showCommand);

    Backend* GetBackend() const override { return TheBackend; }
    const ResourceModule* GetModule() const override { return Module; }
    WindowPeer* Peer() const override { return Frame.get(); }
    TDialog* GetClientWindow() const { return Client.get(); }

    void ChildDestroyed(TWindow& child) override;

protected:
    void OnCommand(int id) override;
    void OnCloseRequest() override { CloseWindow(); }

private:
    void CloseWindow();

    std::string Title;
    std::unique_ptr<TDialog> Client;
    const IconTemplate* Icon = nullptr;
    int MenuId = 0;
    Backend* TheBackend = nullptr;
    const ResourceModule* Module = nullptr;
    std::function<void()> Destroyed;
    std::unique_ptr<FramePeer> Frame;
};

} // namespace merniks
