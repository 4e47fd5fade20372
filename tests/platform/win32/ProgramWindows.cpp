#include "platform/win32/ProgramWindows.h"

#include "platform/win32/WideText.h"
#include "platform/win32/WindowClasses.h"

namespace merniks::testing {

ProgramWindows FindProgramWindows(DWORD thread) {
    ProgramWindows found;
    EnumThreadWindows(
        thread,
        [](HWND window, LPARAM param) -> BOOL {
            auto& result = *reinterpret_cast<ProgramWindows*>(param);
            if (!IsWindowVisible(window))
                return TRUE;
            const std::wstring name = ClassName(window);
            if (name == win32::FrameClass)
                result.Frame = window;
            else if (name == win32::DialogClass && IsWindowEnabled(window))
                result.Modal = window;
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&found));
    if (found.Frame != nullptr)
        found.Form = FindWindowExW(found.Frame, nullptr, win32::DialogClass, nullptr);
    return found;
}

std::vector<HWND> ChildControls(HWND dialog) {
    std::vector<HWND> controls;
    for (HWND child = GetWindow(dialog, GW_CHILD); child != nullptr;
         child = GetWindow(child, GW_HWNDNEXT))
        controls.push_back(child);
    return controls;
}

std::wstring ClassName(HWND window) {
    wchar_t name[64] = {};
    GetClassNameW(window, name, 64);
    return name;
}

std::wstring WindowText(HWND window) {
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(
        GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return text;
}

std::string Utf8(std::wstring_view wide) {
    return win32::ToUtf8(wide);
}

RECT RectIn(HWND window, HWND reference) {
    RECT rect{};
    GetWindowRect(window, &rect);
    MapWindowPoints(HWND_DESKTOP, reference, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

} // namespace merniks::testing
