/*
 * Lets a dialog's controls draw in fonts other than the one the dialog was built with, in two
 * independent steps: first a Cyrillic variant for the dialog and its controls other than edits,
 * then the template's own face for its edits. A step whose font is not needed or cannot be created
 * leaves its controls as they were. WM_SETFONT only lends the handle, so the Owned members delete
 * what they made.
 */
#include "platform/win32/DialogFonts.h"

#include "platform/win32/DialogFace.h"
#include "platform/win32/WideText.h"

namespace merniks::win32 {

namespace {

// The charset of the font the system really picked for this one.
UINT RealizedCharset(HFONT font) {
    // What the font mapper picks shows only once the font is selected into a device context; a
    // memory one is enough.
    HDC dc = CreateCompatibleDC(nullptr);
    const HGDIOBJ previous = SelectObject(dc, font);
    const UINT charset = static_cast<UINT>(GetTextCharset(dc));
    SelectObject(dc, previous);
    DeleteDC(dc);
    return charset;
}

bool IsEdit(HWND control) {
    // A longer class name is cut to seven units, which still cannot equal the four of "Edit".
    wchar_t name[8] = {};
    GetClassNameW(control, name, 8);
    return CompareStringOrdinal(name, -1, L"Edit", -1, TRUE) == CSTR_EQUAL;
}

// On the edit fields, or on every other control.
void SetOnControls(HWND dialog, HFONT font, bool edits) {
    for (HWND child = GetWindow(dialog, GW_CHILD); child != nullptr;
         child = GetWindow(child, GW_HWNDNEXT))
        if (IsEdit(child) == edits)
            SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
}

} // namespace

void DialogFonts::ApplyTo(HWND dialog, const DialogTemplate& layout,
                          const std::wstring& drawingFace) {
    auto* current = reinterpret_cast<HFONT>(SendMessageW(dialog, WM_GETFONT, 0, 0));
    LOGFONTW face{};
    if (current != nullptr && RealizedCharset(current) != RUSSIAN_CHARSET &&
        GetObjectW(current, sizeof face, &face) == sizeof face) {
        face.lfCharSet = RUSSIAN_CHARSET;
        if (HFONT cyrillic = Labels.Make(face)) {
            SendMessageW(dialog, WM_SETFONT, reinterpret_cast<WPARAM>(cyrillic), FALSE);
            SetOnControls(dialog, cyrillic, false);
        }
    }
    const std::wstring own = ToWide(layout.FontName);
    if (SameFace(own, drawingFace) || !TemplateFaceAtItsSize(layout))
        return;
    if (HFONT fields = Fields.Make(FontOf(own, layout.FontPoints, ScreenDpi(), DEFAULT_CHARSET)))
        SetOnControls(dialog, fields, true);
}

HFONT DialogFonts::Owned::Make(const LOGFONTW& font) {
    HFONT created = CreateFontIndirectW(&font);
    if (created == nullptr)
        return nullptr;
    // The old font goes only once the new one exists, so a failed creation keeps it.
    Release();
    Font = created;
    return Font;
}

void DialogFonts::Owned::Release() {
    if (Font != nullptr)
        DeleteObject(Font);
    Font = nullptr;
}

} // namespace merniks::win32
