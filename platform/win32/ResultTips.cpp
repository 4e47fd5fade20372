/*
 * Gives one-line static texts an ellipsis and a shared tooltip window that holds the whole text of
 * those that are cut. Attach registers each line and runs Update on it once; after that the caller
 * has to run Update whenever a text changes, as nothing here watches for it. Both name a tool by
 * the same dialog and control pair, by which the tooltip window finds its entry again.
 */
#include "platform/win32/ResultTips.h"

#include "platform/ElisionRule.h"

#include <commctrl.h>

#include <algorithm>
#include <string>

namespace merniks::win32 {

namespace {

std::wstring TextOfWindow(HWND control) {
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(control)) + 1, L'\0');
    // The reported length may exceed the real one, so the string is cut to what was copied.
    text.resize(static_cast<std::size_t>(
        GetWindowTextW(control, text.data(), static_cast<int>(text.size()))));
    return text;
}

TTTOOLINFOW ToolOf(HWND dialog, HWND control, wchar_t* text) {
    TTTOOLINFOW tool{};
    // The size every version of the common controls takes, the oldest included.
    tool.cbSize = TTTOOLINFOW_V2_SIZE;
    // The id is a window handle, and the tooltip watches that window's mouse messages itself, so
    // the dialog has none to relay.
    tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    tool.hwnd = dialog;
    tool.uId = reinterpret_cast<UINT_PTR>(control);
    tool.lpszText = text;
    return tool;
}

} // namespace

bool IsCutStatic(HWND control) {
    const std::wstring text = TextOfWindow(control);
    RECT box{};
    GetClientRect(control, &box);
    HDC context = GetDC(control);
    // A fresh context would measure in the system font, not in the control's.
    const HGDIOBJ old =
        SelectObject(context, reinterpret_cast<HGDIOBJ>(SendMessageW(control, WM_GETFONT, 0, 0)));
    SIZE size{};
    GetTextExtentPoint32W(context, text.data(), static_cast<int>(text.size()), &size);
    SelectObject(context, old);
    ReleaseDC(control, context);
    return IsElided(size.cx, box.right - box.left);
}

ResultTips::~ResultTips() {
    if (Tips != nullptr)
        DestroyWindow(Tips);
}

void ResultTips::Attach(HWND dialog, std::vector<HWND> lines) {
    Dialog = dialog;
    Lines = std::move(lines);
    // The tooltip class has to be registered before a window of it is created.
    INITCOMMONCONTROLSEX classes{sizeof classes, ICC_WIN95_CLASSES};
    InitCommonControlsEx(&classes);
    Tips = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_NOPREFIX,
                           CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, dialog,
                           nullptr, nullptr, nullptr);
    for (HWND line : Lines) {
        // The ellipsis; and mouse messages, which a static passes to its parent otherwise.
        SetWindowLongW(line, GWL_STYLE,
                       GetWindowLongW(line, GWL_STYLE) | SS_ENDELLIPSIS | SS_NOTIFY);
        if (Tips != nullptr) {
            wchar_t none[] = L"";
            TTTOOLINFOW tool = ToolOf(Dialog, line, none);
            SendMessageW(Tips, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
        }
        Update(line);
    }
}

void ResultTips::Update(HWND control) {
    if (Tips == nullptr || std::find(Lines.begin(), Lines.end(), control) == Lines.end())
        return;
    // A text that fits clears the tip left by an earlier, longer one.
    std::wstring text = IsCutStatic(control) ? TextOfWindow(control) : std::wstring();
    TTTOOLINFOW tool = ToolOf(Dialog, control, text.data());
    SendMessageW(Tips, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&tool));
    InvalidateRect(control, nullptr, TRUE);
}

} // namespace merniks::win32
