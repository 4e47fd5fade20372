#include "platform/win32/Win32FieldMetrics.h"

#include <usp10.h>

#include <climits>
#include <limits>

namespace merniks::win32 {

namespace {

bool IsHigh(char16_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}

bool IsLow(char16_t unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

char32_t CodePointAt(std::u16string_view text, std::size_t i) {
    if (IsHigh(text[i]) && i + 1 < text.size() && IsLow(text[i + 1]))
        return 0x10000 + ((char32_t{text[i]} - 0xD800) << 10) + (char32_t{text[i + 1]} - 0xDC00);
    return text[i];
}

bool IsMark(char16_t unit) {
    WORD type = 0;
    const wchar_t wide = static_cast<wchar_t>(unit);
    return GetStringTypeW(CT_CTYPE3, &wide, 1, &type) && (type & (C3_NONSPACING | C3_VOWELMARK));
}

// A code point that stays with the one before it.
bool Extends(char32_t c, char16_t unit) {
    return c == 0x200D || (c >= 0xFE00 && c <= 0xFE0F) || (c >= 0xE0100 && c <= 0xE01EF) ||
           (c >= 0x1F3FB && c <= 0x1F3FF) || (c >= 0xE0020 && c <= 0xE007F) || c == 0x20E3 ||
           (c < 0x10000 && IsMark(unit));
}

// The Indic blocks (Devanagari to Malayalam) share one layout of 128 code points: the signs,
// vowel signs and virama at the same places in each. The system's character types lack them in
// places (Wine), so they are known here.
int IndicOffset(char32_t c) {
    return c >= 0x0900 && c <= 0x0D7F ? static_cast<int>((c - 0x0900) % 0x80) : -1;
}

bool IsIndicMark(char32_t c) {
    const int at = IndicOffset(c);
    return at >= 0 && (at <= 0x03 || (at >= 0x3A && at <= 0x4F && at != 0x3D) ||
                       (at >= 0x51 && at <= 0x57) || at == 0x62 || at == 0x63);
}

// A virama that links the consonant after it into one conjunct (क्ष is one cluster).
bool IsLinker(char32_t c) {
    return c == 0x094D || c == 0x09CD || c == 0x0ACD || c == 0x0B4D || c == 0x0C4D || c == 0x0D4D;
}

bool IsIndicConsonant(char32_t c) {
    const int at = IndicOffset(c);
    return (at >= 0x15 && at <= 0x39) || (at >= 0x58 && at <= 0x5F) || (at >= 0x78 && at <= 0x7F);
}

} // namespace

std::vector<std::size_t> ClusterBoundaries(std::u16string_view text) {
    std::vector<std::size_t> boundaries{0};
    bool afterJoiner = false;
    bool afterLinker = false;
    for (std::size_t i = 0; i < text.size();) {
        const char32_t c = CodePointAt(text, i);
        const std::size_t next = i + (c >= 0x10000 ? 2 : 1);
        const bool linked = afterLinker && IsIndicConsonant(c);
        if (i > 0 && !afterJoiner && !linked && !IsIndicMark(c) && !Extends(c, text[i]))
            boundaries.push_back(i);
        afterJoiner = c == 0x200D;
        afterLinker = IsLinker(c);
        i = next;
    }
    if (!text.empty())
        boundaries.push_back(text.size());
    return boundaries;
}

Win32FieldMetrics::Win32FieldMetrics(HWND field) : Field(field), Context(GetDC(field)) {
    const auto font = reinterpret_cast<HFONT>(SendMessageW(field, WM_GETFONT, 0, 0));
    if (Context != nullptr && font != nullptr)
        OldFont = SelectObject(Context, font);
}

Win32FieldMetrics::~Win32FieldMetrics() {
    if (Context == nullptr)
        return;
    if (OldFont != nullptr)
        SelectObject(Context, OldFont);
    ReleaseDC(Field, Context);
}

// Measured as the edit control lays its text out, shaped and with fallback fonts for what its
// own font lacks. Plain GDI extents give the font's default character instead, narrower than what
// the control draws (3 pixels for a Devanagari letter the control draws in 8, under Wine), and a
// control that does not scroll then drops the units that overflow, splitting a cluster the rule
// kept whole.
double Win32FieldMetrics::TextWidth(std::u16string_view text) const {
    if (text.empty())
        return 0;
    // The glyph buffer the control asks for, half as many again as the units and 16 more, has to
    // fit an int.
    if (Context == nullptr || text.size() > INT_MAX / 2)
        return std::numeric_limits<double>::infinity();
    const auto* units = reinterpret_cast<const wchar_t*>(text.data());
    const int length = static_cast<int>(text.size());
    SCRIPT_STRING_ANALYSIS analysis = nullptr;
    if (SUCCEEDED(ScriptStringAnalyse(Context, units, length, length + length / 2 + 16, -1,
                                      SSA_LINK | SSA_FALLBACK | SSA_GLYPHS, 0, nullptr, nullptr,
                                      nullptr, nullptr, nullptr, &analysis))) {
        const SIZE* shaped = ScriptString_pSize(analysis);
        const LONG width = shaped != nullptr ? shaped->cx : -1;
        ScriptStringFree(&analysis);
        if (width >= 0)
            return width;
    }
    SIZE size{};
    GetTextExtentPoint32W(Context, units, length, &size);
    return size.cx;
}

double Win32FieldMetrics::ClientWidth() const {
    RECT client{};
    GetClientRect(Field, &client);
    return client.right > client.left ? client.right - client.left : 0;
}

std::vector<std::size_t> Win32FieldMetrics::Boundaries(std::u16string_view text) const {
    return ClusterBoundaries(text);
}

} // namespace merniks::win32
