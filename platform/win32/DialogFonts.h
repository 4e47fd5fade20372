#pragma once

#include "platform/ResourceTypes.h"

#include <windows.h>

#include <string>

namespace merniks::win32 {

// The fonts a dialog's controls draw in besides the one the dialog is built in, each living as
// long as this object: longer than the dialog.
//
// Its labels and buttons: Wine creates a template's font with DEFAULT_CHARSET, whatever charset
// the template names, and on a Western code page gets a face without Cyrillic, so every label is
// drawn as bars; Windows creates it with the template's charset (Cyrillic here). Where the
// dialog's font has no Cyrillic, the same face and size with RUSSIAN_CHARSET is set on the dialog
// and them, so they keep the metrics the dialog units came from.
//
// Its edit fields: the template's own face where the rest is drawn in another
// (DialogDrawingFace) and the template's is there at the size it means. They hold digits only,
// which it has, and as they do not scroll, the width of its digits decides how many they take
// (fourteen in the amount, three in a rate field). Past its sizes they keep the dialog's font,
// whose digits grow as the results' do.
class DialogFonts {
public:
    void ApplyTo(HWND dialog, const DialogTemplate& layout, const std::wstring& drawingFace);

private:
    class Owned {
    public:
        Owned() = default;
        ~Owned() { Release(); }
        Owned(const Owned&) = delete;
        Owned& operator=(const Owned&) = delete;

        HFONT Make(const LOGFONTW& font);

    private:
        void Release();
        HFONT Font = nullptr;
    };

    Owned Labels;
    Owned Fields;
};

} // namespace merniks::win32
