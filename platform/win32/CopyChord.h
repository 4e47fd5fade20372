#pragma once

// Ctrl+C where the dialog, not the focused field, copies: the key is offered to the dialog it
// was typed in, as a message of ours, before the dialog manager and the control see it. The
// modeless form's loop offers it itself; a modal dialog's loop through a message filter.

#include <windows.h>

#include <string_view>

namespace merniks::win32 {

// Sent to a dialog: copy your text if you do; the result (DWLP_MSGRESULT) is 1 if it did.
inline constexpr UINT CopyDialogText = WM_APP + 0x43;

// True when msg is Ctrl+C and the dialog it was typed in copied its text.
bool OfferCopyChord(const MSG& msg);

// While it lives, modal dialog loops of this thread offer Ctrl+C to their dialog.
class CopyChordFilter {
public:
    CopyChordFilter();
    CopyChordFilter(const CopyChordFilter&) = delete;
    CopyChordFilter& operator=(const CopyChordFilter&) = delete;
    ~CopyChordFilter();

private:
    HHOOK Hook;
};

// The text on the clipboard as Unicode text, its lines ended by CR LF as Windows programs
// expect; false when the clipboard could not be had.
bool PutOnClipboard(HWND owner, std::string_view utf8);

} // namespace merniks::win32
