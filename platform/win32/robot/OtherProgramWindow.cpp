/*
 * Runs a plain overlapped window and its message loop on a second thread. The constructor returns
 * once Run has published the handle, and the destructor closes the window and joins the thread.
 */
#include "platform/win32/robot/OtherProgramWindow.h"

namespace merniks::win32 {

namespace {

constexpr wchar_t ClassName[] = L"MerniksOtherProgram";

LRESULT CALLBACK OtherWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

} // namespace

// Thread is declared after Window and Ready, so both hold their first values before Run can store
// into them.
OtherProgramWindow::OtherProgramWindow() : Thread([this] { Run(); }) {
    while (!Ready)
        Sleep(1);
}

OtherProgramWindow::~OtherProgramWindow() {
    Close();
    Thread.join();
}

// A window can be destroyed only by its own thread, so WM_CLOSE is posted: it leads to WM_DESTROY,
// the quit message and the end of Run's loop. The exchange makes a second Close do nothing.
void OtherProgramWindow::Close() {
    if (HWND window = Window.exchange(nullptr))
        PostMessageW(window, WM_CLOSE, 0, 0);
}

void OtherProgramWindow::Run() {
    HINSTANCE instance = GetModuleHandleW(nullptr);
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = OtherWindowProc;
    windowClass.hInstance = instance;
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    windowClass.lpszClassName = ClassName;
    RegisterClassExW(&windowClass);
    HWND window = CreateWindowExW(0, ClassName, L"Другая программа", WS_OVERLAPPEDWINDOW, 40, 40,
                                  320, 200, nullptr, nullptr, instance, nullptr);
    Window = window;
    if (window != nullptr) {
        ShowWindow(window, SW_SHOWNORMAL);
        SetForegroundWindow(window);
    }
    Ready = true;
    MSG msg;
    while (window != nullptr && GetMessageW(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    UnregisterClassW(ClassName, instance);
}

} // namespace merniks::win32
