#pragma once

#include <windows.h>

namespace merniks::win32 {

// Wine workaround: Wine creates a dialog template's font with DEFAULT_CHARSET, whatever charset
// the template names, and on a Western code page gets a face without Cyrillic, so every label
// is drawn as bars. Windows creates it with the template's charset (Cyrillic here). Where the
// dialog's font has no Cyrillic, the same face and size with RUSSIAN_CHARSET is set on the
// dialog and its texts; the dialog is built in a face that has Cyrillic (DialogDrawingFace), so
// the copy has the metrics its dialog units came from. The font lives as long as this object:
// longer than the dialog.
class CyrillicDialogFont {
public:
    CyrillicDialogFont() = default;
    ~CyrillicDialogFont() { Release(); }
    CyrillicDialogFont(const CyrillicDialogFont&) = delete;
    CyrillicDialogFont& operator=(const CyrillicDialogFont&) = delete;

    void ApplyTo(HWND dialog);

private:
    void Release();

    HFONT Font = nullptr;
};

} // namespace merniks::win32
