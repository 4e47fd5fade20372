#include "platform/win32/Win32Frame.h"

#include "platform/win32/WideText.h"
#include "platform/win32/Win32Dialog.h"
#include "platform/win32/WindowClasses.h"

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
    Client = client != nullptr ? client->Handle() : nullptr;
    FitClient();
    return client;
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
    // The handlers may destroy this window and its peer: nothing of them is touched afterwards.
    switch (message) {
    case WM_SIZE:
        peer->FitClient();
        return 0;
    case WM_SETFOCUS:
        // The dialog puts the focus back on the control that last had it.
        if (peer->Client != nullptr && IsWindow(peer->Client))
            SetFocus(peer->Client);
        return 0;
    case WM_COMMAND:
        if (lParam == 0 && HIWORD(wParam) == 0) {
            peer->Events.OnCommand(LOWORD(wParam));
            return 0;
        }
        break;
    case WM_CLOSE:
        peer->Events.OnCloseRequest();
        return 0;
    case WM_PARENTNOTIFY:
        if (LOWORD(wParam) == WM_DESTROY && reinterpret_cast<HWND>(lParam) == peer->Client)
            peer->Client = nullptr;
        break;
    case WM_NCDESTROY:
        SetWindowLongPtrW(window, GWLP_USERDATA, 0);
        peer->Window = nullptr;
        peer->Client = nullptr;
        break;
    default:
        break;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

} // namespace merniks::win32
