#include "platform/win32/CyrillicDialogFont.h"

namespace merniks::win32 {

namespace {

// The charset of the font the system really picked for this one.
UINT RealizedCharset(HFONT font) {
    HDC dc = CreateCompatibleDC(nullptr);
    const HGDIOBJ previous = SelectObject(dc, font);
    const UINT charset = static_cast<UINT>(GetTextCharset(dc));
    SelectObject(dc, previous);
    DeleteDC(dc);
    return charset;
}

// The edit fields keep the template's font: they hold numbers, and as they do not scroll, the
// width of its digits decides how many they take (three in a rate field).
bool IsEdit(HWND control) {
    wchar_t name[8] = {};
    GetClassNameW(control, name, 8);
    return CompareStringOrdinal(name, -1, L"Edit", -1, TRUE) == CSTR_EQUAL;
}

} // namespace

void CyrillicDialogFont::ApplyTo(HWND dialog) {
    auto* current = reinterpret_cast<HFONT>(SendMessageW(dialog, WM_GETFONT, 0, 0));
    if (current == nullptr || RealizedCharset(current) == RUSSIAN_CHARSET)
        return;
    LOGFONTW face{};
    if (GetObjectW(current, sizeof face, &face) != sizeof face)
        return;
    face.lfCharSet = RUSSIAN_CHARSET;
    HFONT cyrillic = CreateFontIndirectW(&face);
    if (cyrillic == nullptr)
        return;
    Release();
    Font = cyrillic;
    // Same face and size: the layout's dialog units stay those of the face drawn.
    SendMessageW(dialog, WM_SETFONT, reinterpret_cast<WPARAM>(Font), FALSE);
    for (HWND child = GetWindow(dialog, GW_CHILD); child != nullptr;
         child = GetWindow(child, GW_HWNDNEXT))
        if (!IsEdit(child))
            SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(Font), FALSE);
}

void CyrillicDialogFont::Release() {
    if (Font != nullptr)
        DeleteObject(Font);
    Font = nullptr;
}

} // namespace merniks::win32
