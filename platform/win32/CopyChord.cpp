/*
 * Offers the copy chord to the dialog it was typed in, and puts text on the clipboard.
 * OfferCopyChord finds the nearest dialog at or above the window that got the key and sends it
 * CopyDialogText; ModalFilter makes the same offer from inside modal loops while a CopyChordFilter
 * lives.
 */
#include "platform/win32/CopyChord.h"

#include "platform/win32/WideText.h"

#include "platform/KeyRule.h"

#include <cstring>
#include <string>

namespace merniks::win32 {

namespace {

// #32770 is the system's dialog class. Eight units hold its six, a terminator and one to spare, so
// a longer name cut to seven still differs.
bool IsDialogWindow(HWND window) {
    wchar_t name[8] = {};
    GetClassNameW(window, name, 8);
    return std::wcscmp(name, L"#32770") == 0;
}

LRESULT CALLBACK ModalFilter(int code, WPARAM wParam, LPARAM lParam) {
    if (code == MSGF_DIALOGBOX && OfferCopyChord(*reinterpret_cast<const MSG*>(lParam)))
        return 1;
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

} // namespace

bool OfferCopyChord(const MSG& msg) {
    if (msg.message != WM_KEYDOWN)
        return false;
    const ChordKey key = msg.wParam == 'C'         ? ChordKey::C
                         : msg.wParam == VK_INSERT ? ChordKey::Insert
                                                   : ChordKey::Other;
    const auto down = [](int virtualKey) { return GetKeyState(virtualKey) < 0; };
    if (!IsCopyChord(
            {key, down(VK_CONTROL), down(VK_SHIFT), down(VK_MENU), down(VK_LWIN) || down(VK_RWIN)}))
        return false;
    HWND dialog = msg.hwnd;
    while (dialog != nullptr && !IsDialogWindow(dialog))
        dialog = GetParent(dialog);
    return dialog != nullptr && SendMessageW(dialog, CopyDialogText, 0, 0) == 1;
}

CopyChordFilter::CopyChordFilter()
    : Hook(SetWindowsHookExW(WH_MSGFILTER, ModalFilter, nullptr, GetCurrentThreadId())) {}

CopyChordFilter::~CopyChordFilter() {
    if (Hook != nullptr)
        UnhookWindowsHookEx(Hook);
}

bool PutOnClipboard(HWND owner, std::string_view utf8) {
    std::wstring text;
    for (const wchar_t unit : ToWide(utf8)) {
        if (unit == L'\n')
            text += L'\r';
        text += unit;
    }
    // "a\nb" becomes four units with its added CR; with the terminator that is 5 * 2 = 10 bytes.
    const std::size_t bytes = (text.size() + 1) * sizeof(wchar_t);
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes);
    if (memory == nullptr)
        return false;
    std::memcpy(GlobalLock(memory), text.c_str(), bytes);
    GlobalUnlock(memory);
    if (!OpenClipboard(owner)) {
        GlobalFree(memory);
        return false;
    }
    EmptyClipboard();
    // On success the system owns the memory, and it must not be freed here; after a failure it is
    // still ours.
    const bool put = SetClipboardData(CF_UNICODETEXT, memory) != nullptr;
    CloseClipboard();
    if (!put)
        GlobalFree(memory);
    return put;
}

} // namespace merniks::win32
