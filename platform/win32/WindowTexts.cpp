/*
 * Reads a window's class name and text, sizing the text buffer from the reported length and
 * trimming it to what was copied.
 */
#include "platform/win32/WindowTexts.h"

namespace merniks::win32 {

std::wstring ClassOf(HWND window) {
    wchar_t name[64] = {};
    GetClassNameW(window, name, 64);
    return name;
}

std::wstring TextOf(HWND window) {
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(
        GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return text;
}

} // namespace merniks::win32
