/*
 * Ties a main window to the peer object behind it. WindowProc finds the peer through the window's
 * user data and runs Handle, which passes commands and close requests on to Events and keeps the
 * client dialog fitted to the frame.
 */
#pragma once

#include "platform/Backend.h"
#include "platform/win32/Win32Context.h"

#include <windows.h>

namespace merniks::win32 {

class Win32DialogPeer;

// The main window: an overlapped window with a menu bar whose client area is one dialog.
class Win32FramePeer final : public FramePeer, public NativeWindow {
public:
    Win32FramePeer(Win32Context& context, WindowEvents& events, const FrameAttributes& attributes);
    ~Win32FramePeer() override;

    void Show() override;
    void Destroy() override;
    std::unique_ptr<DialogPeer> CreateClient(WindowEvents& events,
                                             const DialogTemplate& dialog) override;

    HWND Handle() const override { return Window; }
    NativeWindow* AsNative() override { return this; }

    static ATOM RegisterWindowClass(HINSTANCE instance);

private:
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    bool Handle(UINT message, WPARAM wParam, LPARAM lParam);
    void FitClient() const;
    void GrowToHoldClient(const DialogTemplate& dialog) const;
    Win32DialogPeer* Form() const;

    Win32Context& Context;
    WindowEvents& Events;
    // Set on WM_NCCREATE, so before CreateWindowExW returns, and null again from WM_NCDESTROY on;
    // Show, Destroy and CreateClient do nothing once it is null.
    HWND Window = nullptr;
    HWND Client = nullptr;
};

} // namespace merniks::win32
