#include "platform/win32/DialogFace.h"

#include "platform/win32/WideText.h"

#include <cmath>
#include <limits>
#include <utility>
#include <vector>

namespace merniks::win32 {

namespace {

struct LetterMetrics {
    double Width = 0;  // of the average Latin letter, as the dialog units reckon it
    double Height = 0; // of the character cell
    double Weight = 0;
    double Em = 0;             // the cell less its internal leading: the height a font is asked for
    BYTE Family = FF_DONTCARE; // FF_SWISS for a sans-serif face
};

// What the system really gives for a font, in a memory DC of the screen's DPI.
class RealizedFont {
public:
    RealizedFont(HDC dc, const LOGFONTW& font)
        : Dc(dc), Font(CreateFontIndirectW(&font)), Previous(SelectObject(dc, Font)) {}
    ~RealizedFont() {
        // The old font goes back first: a font still selected into a DC must not be deleted.
        SelectObject(Dc, Previous);
        DeleteObject(Font);
    }
    RealizedFont(const RealizedFont&) = delete;
    RealizedFont& operator=(const RealizedFont&) = delete;

    std::wstring Face() const {
        wchar_t face[LF_FACESIZE] = {};
        GetTextFaceW(Dc, LF_FACESIZE, face);
        return face;
    }
    bool HasCyrillic() const {
        WORD glyphs[2] = {};
        return GetTextCharset(Dc) == RUSSIAN_CHARSET &&
               GetGlyphIndicesW(Dc, L"Жя", 2, glyphs, GGI_MARK_NONEXISTING_GLYPHS) == 2 &&
               glyphs[0] != 0xFFFF && glyphs[1] != 0xFFFF;
    }
    bool IsProportional() const {
        TEXTMETRICW metrics{};
        // The bit set means a variable pitch.
        return GetTextMetricsW(Dc, &metrics) && (metrics.tmPitchAndFamily & TMPF_FIXED_PITCH);
    }
    bool IsScalable() const {
        TEXTMETRICW metrics{};
        return GetTextMetricsW(Dc, &metrics) &&
               (metrics.tmPitchAndFamily & (TMPF_TRUETYPE | TMPF_VECTOR)) != 0;
    }
    LetterMetrics Letters() const {
        TEXTMETRICW metrics{};
        SIZE size{};
        if (!GetTextMetricsW(Dc, &metrics) || !GetTextExtentPoint32W(Dc, Alphabet, 52, &size))
            return {};
        return {size.cx / 52.0, static_cast<double>(metrics.tmHeight),
                static_cast<double>(metrics.tmWeight),
                static_cast<double>(metrics.tmHeight - metrics.tmInternalLeading),
                static_cast<BYTE>(metrics.tmPitchAndFamily & 0xF0)};
    }

    // Whether every text of the template fits its control in this font's dialog units: a label
    // wrapped at word breaks, a button on one line beside its box or inside its edges.
    bool HoldsTexts(const DialogTemplate& dialog) const {
        TEXTMETRICW metrics{};
        SIZE size{};
        if (!GetTextMetricsW(Dc, &metrics) || !GetTextExtentPoint32W(Dc, Alphabet, 52, &size))
            return false;
        // A width of 338 for the 52 letters gives 338 / 26 = 13, then (13 + 1) / 2 = 7, so an
        // average of 6.5 is rounded up.
        const int unitX = (size.cx / 26 + 1) / 2; // as the dialog manager rounds it
        const int unitY = metrics.tmHeight;
        for (const ControlTemplate& control : dialog.Controls) {
            const std::wstring text = ToWide(control.Text);
            if (text.empty() || control.Kind == ControlKind::Edit ||
                control.Kind == ControlKind::GroupBox)
                continue;
            // Four horizontal units make one letter width and eight vertical ones one height: with
            // units of 7 and 13, a control of 50 by 14 is 88 by 23 pixels.
            RECT field{0, 0, MulDiv(control.Cx, unitX, 4), MulDiv(control.Cy, unitY, 8)};
            UINT format = DT_CALCRECT | DT_SINGLELINE;
            if (control.Kind == ControlKind::StaticText)
                format = DT_CALCRECT | DT_WORDBREAK;
            else if (control.Kind == ControlKind::PushButton)
                InflateRect(&field, -GetSystemMetrics(SM_CXEDGE), -GetSystemMetrics(SM_CYEDGE));
            else
                field.right -= GetSystemMetrics(SM_CXMENUCHECK) + metrics.tmAveCharWidth / 2;
            // DT_CALCRECT draws nothing and only sizes the rectangle. Wrapped text grows downwards
            // from the given width, yet a single word wider than that pushes the right side out
            // too, so both sides are compared.
            RECT drawn{0, 0, field.right - field.left, 0};
            DrawTextW(Dc, text.c_str(), static_cast<int>(text.size()), &drawn, format);
            if (drawn.right > field.right - field.left || drawn.bottom > field.bottom - field.top)
                return false;
        }
        return true;
    }

private:
    static constexpr wchar_t Alphabet[] = L"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";

    HDC Dc;
    HFONT Font;
    HGDIOBJ Previous;
};

int CALLBACK CollectFace(const LOGFONTW* font, const TEXTMETRICW*, DWORD, LPARAM faces) {
    auto& list = *reinterpret_cast<std::vector<std::wstring>*>(faces);
    const std::wstring face = font->lfFaceName;
    // Faces with '@' are the vertical copies for East Asian text.
    if (!face.empty() && face.front() != L'@')
        list.push_back(face);
    return 1;
}

// The template font's letters at 96 DPI, scaled to the screen's: what its dialog units mean.
LetterMetrics DesignLetters(HDC dc, const DialogTemplate& dialog, int dpi) {
    const RealizedFont design(
        dc, FontOf(ToWide(dialog.FontName), dialog.FontPoints, 96, DEFAULT_CHARSET));
    LetterMetrics target = design.Letters();
    // Scaled from the size the system gave: on a screen of more than 96 DPI it has only the
    // raster sizes made for such screens.
    const double scale = target.Em > 0 ? MulDiv(dialog.FontPoints, dpi, 72) / target.Em : 0;
    target.Width *= scale;
    target.Height *= scale;
    target.Em *= scale;
    return target;
}

// A raster face has a few sizes, and past the largest the system gives that one whatever is
// asked; a scalable face is given the size asked, to the pixel.
bool IsTheSizeMeant(const LetterMetrics& letters, const LetterMetrics& target) {
    return target.Em > 0 && std::abs(letters.Em - target.Em) <= 1;
}

// A memory DC of the screen's DPI.
class ScreenDc {
public:
    ScreenDc() {
        HDC screen = GetDC(nullptr);
        Dpi = GetDeviceCaps(screen, LOGPIXELSY);
        Dc = CreateCompatibleDC(screen);
        ReleaseDC(nullptr, screen);
    }
    ~ScreenDc() { DeleteDC(Dc); }
    ScreenDc(const ScreenDc&) = delete;
    ScreenDc& operator=(const ScreenDc&) = delete;

    HDC Dc;
    int Dpi;
};

} // namespace

LOGFONTW FontOf(const std::wstring& face, int points, int dpi, BYTE charset) {
    LOGFONTW font{};
    // Negative asks for the height of the characters, not of the cell: 8 points at 96 dpi give -11
    // (10.67 rounded).
    font.lfHeight = -MulDiv(points, dpi, 72);
    font.lfWeight = FW_NORMAL;
    font.lfCharSet = charset;
    face.copy(font.lfFaceName, LF_FACESIZE - 1);
    return font;
}

bool SameFace(const std::wstring& a, const std::wstring& b) {
    return CompareStringOrdinal(a.c_str(), -1, b.c_str(), -1, TRUE) == CSTR_EQUAL;
}

int ScreenDpi() {
    HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    return dpi;
}

bool TemplateFaceAtItsSize(const DialogTemplate& dialog) {
    const ScreenDc screen;
    const std::wstring face = ToWide(dialog.FontName);
    const RealizedFont own(screen.Dc, FontOf(face, dialog.FontPoints, screen.Dpi, DEFAULT_CHARSET));
    return SameFace(own.Face(), face) &&
           IsTheSizeMeant(own.Letters(), DesignLetters(screen.Dc, dialog, screen.Dpi));
}

std::wstring DialogDrawingFace(const DialogTemplate& dialog) {
    const std::wstring templateFace = ToWide(dialog.FontName);
    const int points = dialog.FontPoints;
    const ScreenDc screen;
    HDC dc = screen.Dc;
    const int dpi = screen.Dpi;
    const LetterMetrics target = DesignLetters(dc, dialog, dpi);

    std::wstring chosen = templateFace;
    bool found = false;
    {
        const RealizedFont own(dc, FontOf(templateFace, points, dpi, RUSSIAN_CHARSET));
        found = SameFace(own.Face(), templateFace) && own.HasCyrillic() &&
                IsTheSizeMeant(own.Letters(), target) && own.HoldsTexts(dialog);
    }
    if (!found) {
        LOGFONTW cyrillic{};
        cyrillic.lfCharSet = RUSSIAN_CHARSET;
        std::vector<std::wstring> faces;
        EnumFontFamiliesExW(dc, &cyrillic, CollectFace, reinterpret_cast<LPARAM>(&faces), 0);
        // Of the faces of the template's family (sans-serif) that hold the texts if there are
        // any, else of those that hold them, else of all.
        double best = std::numeric_limits<double>::infinity();
        for (const auto& [sameFamily, holding] :
             {std::pair{true, true}, std::pair{false, true}, std::pair{false, false}}) {
            for (const std::wstring& face : faces) {
                const RealizedFont candidate(dc, FontOf(face, points, dpi, RUSSIAN_CHARSET));
                if (!SameFace(candidate.Face(), face) || !candidate.HasCyrillic() ||
                    !candidate.IsProportional())
                    continue;
                const LetterMetrics letters = candidate.Letters();
                if ((!candidate.IsScalable() && !IsTheSizeMeant(letters, target)) ||
                    target.Width <= 0 || target.Height <= 0 || target.Weight <= 0 ||
                    (sameFamily && letters.Family != target.Family) ||
                    (holding && !candidate.HoldsTexts(dialog)))
                    continue;
                const double distance = std::abs(letters.Width / target.Width - 1) +
                                        std::abs(letters.Height / target.Height - 1) +
                                        std::abs(letters.Weight / target.Weight - 1);
                if (distance < best) {
                    best = distance;
                    chosen = face;
                }
            }
            if (best < std::numeric_limits<double>::infinity())
                break;
        }
    }
    return chosen;
}

} // namespace merniks::win32
