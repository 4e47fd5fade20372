#pragma once

#include "platform/ResourceTypes.h"

#include <windows.h>

#include <string>

namespace merniks::win32 {

// The edit fields draw in the template's own font where the rest of the dialog is drawn in
// another face (DialogDrawingFace): they hold digits only, which it has, and as they do not
// scroll, the width of its digits decides how many they take (fourteen in the amount, three in
// a rate field). The font lives as long as this object: longer than the dialog.
class TemplateEditFont {
public:
    TemplateEditFont() = default;
    ~TemplateEditFont() { Release(); }
    TemplateEditFont(const TemplateEditFont&) = delete;
    TemplateEditFont& operator=(const TemplateEditFont&) = delete;

    void ApplyTo(HWND window, const DialogTemplate& dialog, const std::wstring& drawingFace);

private:
    void Release();

    HFONT Font = nullptr;
};

} // namespace merniks::win32
