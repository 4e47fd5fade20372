/*
 * Looks up a thread's native windows by class name, lists a window's direct children and converts
 * rectangles between windows, asking the system afresh on each call and keeping no handles.
 */
#include "platform/win32/ProgramWindows.h"
#include "platform/win32/WindowTexts.h"

#include "platform/win32/WindowClasses.h"

namespace merniks::testing {

ProgramWindows FindProgramWindows(DWORD thread) {
    ProgramWindows found;
    // The enumeration finishes before this call returns, so passing the address of a local is
    // sound.
    EnumThreadWindows(
        thread,
        [](HWND window, LPARAM param) -> BOOL {
            auto& result = *reinterpret_cast<ProgramWindows*>(param);
            if (!IsWindowVisible(window))
                return TRUE;
            const std::wstring name = win32::ClassOf(window);
            if (name == win32::FrameClass)
                result.Frame = window;
            else if (name == win32::DialogClass && IsWindowEnabled(window))
                result.Modal = window;
            // TRUE keeps the enumeration going, so the last match wins if several windows qualify.
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&found));
    // With a null parent, FindWindowExW would search the desktop's children and could return an
    // unrelated dialog.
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

RECT RectIn(HWND window, HWND reference) {
    RECT rect{};
    GetWindowRect(window, &rect);
    MapWindowPoints(HWND_DESKTOP, reference, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

} // namespace merniks::testing
