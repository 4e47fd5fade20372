#pragma once

// A one-line static text wider than its box ends in "…" (SS_ENDELLIPSIS), never a cut number
// that could pass for a whole one; a tooltip then holds the whole text. Its window text stays
// whole, which is what the program, a reader and Ctrl+C read.

#include <windows.h>

#include <vector>

namespace merniks::win32 {

// Whether the static text is wider than its box.
bool IsCutStatic(HWND control);

class ResultTips {
public:
    ResultTips() = default;
    ResultTips(const ResultTips&) = delete;
    ResultTips& operator=(const ResultTips&) = delete;
    ~ResultTips();

    // The dialog's one-line static texts, by their window handles.
    void Attach(HWND dialog, std::vector<HWND> lines);
    // After a text changed: its tooltip holds it where it is cut, nothing where it shows whole.
    void Update(HWND control);

private:
    HWND Dialog = nullptr;
    HWND Tips = nullptr;
    std::vector<HWND> Lines;
};

} // namespace merniks::win32
