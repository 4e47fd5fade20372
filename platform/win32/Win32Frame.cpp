#include "platform/win32/Win32Frame.h"

#include "platform/DialogUnits.h"
#include "platform/win32/WideText.h"
#include "platform/win32/Win32Dialog.h"
#include "platform/win32/WindowClasses.h"

#include <algorithm>
#include <string>

namespace merniks::win32 {

ATOM Win32FramePeer::RegisterWindowClass(HINSTANCE instance) {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = WindowProc;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512)); // IDC_ARROW
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    windowClass.lpszClassName = FrameClass;
    return RegisterClassExW(&windowClass);
}

Win32FramePeer::Win32FramePeer(Win32Context& context, WindowEvents& events,
                               const FrameAttributes& attributes)
    : Context(context), Events(events) {
    DWORD style = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;
    if (attributes.Buttons == FrameButtons::MinimizeOnly)
        style &= ~WS_MAXIMIZEBOX;
    HMENU menu = attributes.Menu != nullptr
                     ? LoadMenuW(context.Instance, MAKEINTRESOURCEW(attributes.Menu->Id))
                     : nullptr;
    const bool sized = attributes.Width > 0 && attributes.Height > 0;
    CreateWindowExW(0, FrameClass, ToWide(attributes.Title).c_str(), style, CW_USEDEFAULT,
                    CW_USEDEFAULT, sized ? attributes.Width : CW_USEDEFAULT,
                    sized ? attributes.Height : CW_USEDEFAULT, nullptr, menu, context.Instance,
                    this);
    if (Window == nullptr && menu != nullptr)
        DestroyMenu(menu);
    if (Window != nullptr && attributes.Icon != nullptr) {
        // The one icon the program gives; the caption's small icon is derived from it.
        HICON icon = LoadIconW(context.Instance, ToWide(attributes.Icon->Name).c_str());
        SendMessageW(Window, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon));
    }
}

Win32FramePeer::~Win32FramePeer() {
    if (Window == nullptr)
        return;
    SetWindowLongPtrW(Window, GWLP_USERDATA, 0);
    DestroyWindow(Window);
}

void Win32FramePeer::Show() {
    if (Window == nullptr)
        return;
    ShowWindow(Window, SW_SHOWNORMAL);
    UpdateWindow(Window);
}

void Win32FramePeer::Destroy() {
    if (Window != nullptr)
        DestroyWindow(Window);
}

std::unique_ptr<DialogPeer> Win32FramePeer::CreateClient(WindowEvents& events,
                                                         const DialogTemplate& dialog) {
    if (Window == nullptr)
        return nullptr;
    auto client = Win32DialogPeer::CreateChild(Context, events, dialog, Window);
    if (client == nullptr)
        return nullptr;
    Client = client->Handle();
    FitClient();
    GrowToHoldClient(dialog);
    return client;
}

// The first size holds the whole form where the DPI, the dialog font's base units or the
// system's frame metrics leave it too small a client area, as the layer decides it. The menu
// bar may take another line once the width changes, hence a second look.
void Win32FramePeer::GrowToHoldClient(const DialogTemplate& dialog) const {
    RECT base{0, 0, 4, 8};
    MapDialogRect(Client, &base);
    const BaseUnits units{base.right, base.bottom};
    for (int pass = 0; pass < 2; ++pass) {
        RECT area{};
        GetClientRect(Window, &area);
        // The form's own client area starts inside its thin border.
        POINT origin{0, 0};
        MapWindowPoints(Client, Window, &origin, 1);
        const PixelSize growth =
            GrowthToShowControls(dialog, units, {area.right - origin.x, area.bottom - origin.y});
        if (growth.Width == 0 && growth.Height == 0)
            return;
        RECT outer{};
        GetWindowRect(Window, &outer);
        SetWindowPos(Window, nullptr, 0, 0, outer.right - outer.left + growth.Width,
                     outer.bottom - outer.top + growth.Height,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

Win32DialogPeer* Win32FramePeer::Form() const {
    return Client != nullptr && IsWindow(Client) ? Win32DialogPeer::Of(Client) : nullptr;
}

// The client covers the whole client area, its thin border just outside it.
void Win32FramePeer::FitClient() const {
    if (Client == nullptr || !IsWindow(Client))
        return;
    RECT area{};
    GetClientRect(Window, &area);
    const int border = GetSystemMetrics(SM_CXBORDER);
    MoveWindow(Client, -border, -border, area.right + 2 * border, area.bottom + 2 * border, TRUE);
}

LRESULT CALLBACK Win32FramePeer::WindowProc(HWND window, UINT message, WPARAM wParam,
                                            LPARAM lParam) {
    if (message == WM_NCCREATE) {
        auto* peer =
            static_cast<Win32FramePeer*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        peer->Window = window;
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(peer));
    }
    auto* peer = reinterpret_cast<Win32FramePeer*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (peer == nullptr)
        return DefWindowProcW(window, message, wParam, lParam);
    // The peer's context outlives the window, unlike the peer.
    Win32Context& context = peer->Context;
    return context.Barrier.Run(LRESULT{0}, [&] {
        if (peer->Handle(message, wParam, lParam))
            return LRESULT{0};
        return DefWindowProcW(window, message, wParam, lParam);
    });
}

// True when the message is handled; the handlers may destroy this window and its peer, so
// nothing of them is touched afterwards.
bool Win32FramePeer::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_SIZE:
        FitClient();
        return true;
    case WM_ACTIVATE:
        // Straight to the form's control, never to the frame on the way (not minimised: then
        // nothing has the focus).
        if (Win32DialogPeer* form = Form()) {
            if (LOWORD(wParam) == WA_INACTIVE)
                form->Leaving(false);
            else if (HIWORD(wParam) == 0) {
                form->ComingBack();
                return true;
            }
        }
        return false;
    case WM_SETFOCUS:
        if (Win32DialogPeer* form = Form())
            form->ComingBack();
        return true;
    case WM_COMMAND:
        if (lParam == 0 && HIWORD(wParam) == 0) {
            Events.OnCommand(LOWORD(wParam));
            return true;
        }
        return false;
    case WM_CLOSE:
        Events.OnCloseRequest();
        return true;
    case WM_PARENTNOTIFY:
        if (LOWORD(wParam) == WM_DESTROY && reinterpret_cast<HWND>(lParam) == Client)
            Client = nullptr;
        return false;
    case WM_NCDESTROY:
        SetWindowLongPtrW(Window, GWLP_USERDATA, 0);
        Window = nullptr;
        Client = nullptr;
        return false;
    default:
        return false;
    }
}

} // namespace merniks::win32
