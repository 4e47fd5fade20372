#include "platform/win32/Win32Frame.h"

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

namespace {

// The template's own space right of and below its controls, in the client's pixels.
SIZE TemplateMargin(HWND client, const DialogTemplate& dialog) {
    int right = 0;
    int bottom = 0;
    for (const ControlTemplate& control : dialog.Controls) {
        right = std::max(right, control.X + control.Cx);
        bottom = std::max(bottom, control.Y + control.Cy);
    }
    RECT margin{0, 0, std::max(0, dialog.Cx - right), std::max(0, dialog.Cy - bottom)};
    MapDialogRect(client, &margin);
    return {margin.right, margin.bottom};
}

} // namespace

// The first size holds the whole form where the DPI, the dialog font's base units or the
// system's frame metrics leave it too small a client area: a side that is too short grows to
// reach every control and the template's margin beyond them. The menu bar may take another
// line once the width changes, hence a second look.
void Win32FramePeer::GrowToHoldClient(const DialogTemplate& dialog) const {
    const SIZE margin = TemplateMargin(Client, dialog);
    bool growsWider = false;
    bool growsTaller = false;
    for (int pass = 0; pass < 2; ++pass) {
        RECT area{};
        GetClientRect(Window, &area);
        LONG right = 0;
        LONG bottom = 0;
        for (HWND control = GetWindow(Client, GW_CHILD); control != nullptr;
             control = GetWindow(control, GW_HWNDNEXT)) {
            RECT rect{};
            GetWindowRect(control, &rect);
            MapWindowPoints(HWND_DESKTOP, Window, reinterpret_cast<POINT*>(&rect), 2);
            right = std::max(right, rect.right);
            bottom = std::max(bottom, rect.bottom);
        }
        growsWider = growsWider || right > area.right;
        growsTaller = growsTaller || bottom > area.bottom;
        const LONG wider = growsWider ? std::max(LONG{0}, right + margin.cx - area.right) : 0;
        const LONG taller = growsTaller ? std::max(LONG{0}, bottom + margin.cy - area.bottom) : 0;
        if (wider == 0 && taller == 0)
            return;
        RECT outer{};
        GetWindowRect(Window, &outer);
        SetWindowPos(Window, nullptr, 0, 0, outer.right - outer.left + wider,
                     outer.bottom - outer.top + taller, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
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
