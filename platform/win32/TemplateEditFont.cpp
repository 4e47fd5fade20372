/*
 * Gives a dialog's direct child edit controls the template's font when the dialog itself is drawn
 * in another face. A failed creation leaves the earlier font in place.
 */
#include "platform/win32/TemplateEditFont.h"

#include "platform/win32/WideText.h"

namespace merniks::win32 {

void TemplateEditFont::ApplyTo(HWND window, const DialogTemplate& dialog,
                               const std::wstring& drawingFace) {
    const std::wstring face = ToWide(dialog.FontName);
    if (CompareStringOrdinal(face.c_str(), -1, drawingFace.c_str(), -1, TRUE) == CSTR_EQUAL)
        return;
    HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    LOGFONTW font{};
    // A negative height asks for character height without internal leading. For example, 8 points
    // at 96 dpi give MulDiv(8, 96, 72) = 11, so -11.
    font.lfHeight = -MulDiv(dialog.FontPoints, dpi, 72);
    font.lfWeight = FW_NORMAL;
    font.lfCharSet = DEFAULT_CHARSET;
    face.copy(font.lfFaceName, LF_FACESIZE - 1);
    HFONT created = CreateFontIndirectW(&font);
    if (created == nullptr)
        return;
    Release();
    Font = created;
    for (HWND child = GetWindow(window, GW_CHILD); child != nullptr;
         child = GetWindow(child, GW_HWNDNEXT)) {
        // Longer class names are cut to seven characters, which still cannot equal "Edit".
        wchar_t name[8] = {};
        GetClassNameW(child, name, 8);
        if (CompareStringOrdinal(name, -1, L"Edit", -1, TRUE) == CSTR_EQUAL)
            SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(Font), FALSE);
    }
}

void TemplateEditFont::Release() {
    if (Font != nullptr)
        DeleteObject(Font);
    Font = nullptr;
}

} // namespace merniks::win32
