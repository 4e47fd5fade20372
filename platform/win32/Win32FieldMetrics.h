#pragma once

#include "platform/FieldRule.h"

#include <windows.h>

namespace merniks::win32 {

// An edit control's text measured in the font it draws with, while this object lives.
class Win32FieldMetrics final : public FieldMetrics {
public:
    explicit Win32FieldMetrics(HWND field);
    ~Win32FieldMetrics();
    Win32FieldMetrics(const Win32FieldMetrics&) = delete;
    Win32FieldMetrics& operator=(const Win32FieldMetrics&) = delete;

    double TextWidth(std::u16string_view text) const override;
    double ClientWidth() const override;
    std::vector<std::size_t> Boundaries(std::u16string_view text) const override;

private:
    HWND Field;
    HDC Context;
    HGDIOBJ OldFont = nullptr;
};

// Where a cut may fall in text: between code points, but never inside a surrogate pair, before a
// combining or vowel mark, next to a zero-width joiner, or before a variation selector or an
// emoji modifier. Ascending, with 0 and text.size().
std::vector<std::size_t> ClusterBoundaries(std::u16string_view text);

} // namespace merniks::win32
