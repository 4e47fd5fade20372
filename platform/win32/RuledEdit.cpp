/*
 * Subclasses an edit control so that text coming in by typing, pasting, composition or from
 * outside is put to DecideFieldChange before it stays in the field. Procedure finds the object
 * through a window property and hands the message to Handle, which leads most insertions to
 * Change. Deletions run in the control first and are only recorded. Original calls the control's
 * previous procedure directly, so what is done through it does not come back to Handle. Accepted
 * changes are told to History, since undo is answered from there and not from the control's
 * buffer.
 */
#include "platform/win32/RuledEdit.h"

#include "platform/win32/EditTextLimit.h"
#include "platform/win32/Win32FieldMetrics.h"

#include "platform/KeyRule.h"

#include <imm.h>

#include <algorithm>
#include <cwchar>
#include <optional>

namespace merniks::win32 {

namespace {

const wchar_t* const PropertyName = L"merniks.RuledEdit";

// Both types are 16-bit UTF-16 units on Windows, so the cast changes the type and no data.
std::u16string FromWide(const wchar_t* text, std::size_t length) {
    return std::u16string(reinterpret_cast<const char16_t*>(text), length);
}

// The pointer is good only while the string lives unchanged.
const wchar_t* AsWide(const std::u16string& text) {
    return reinterpret_cast<const wchar_t*>(text.c_str());
}

// Null for a window with no RuledEdit, or one already detached; the callers then fall back to the
// plain window calls.
RuledEdit* Of(HWND field) {
    return static_cast<RuledEdit*>(GetPropW(field, PropertyName));
}

bool IsDown(int key) {
    return GetKeyState(key) < 0;
}

// At most `most` units of the clipboard's text.
std::u16string ClipboardText(HWND owner, std::size_t most) {
    std::u16string text;
    if (!IsClipboardFormatAvailable(CF_UNICODETEXT) || !OpenClipboard(owner))
        return text;
    // The block stays the clipboard's: it is copied and unlocked before the clipboard is closed,
    // and not freed.
    if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
        if (const auto* units = static_cast<const wchar_t*>(GlobalLock(data))) {
            // Up to the terminator, within what the block holds.
            const std::size_t held = GlobalSize(data) / sizeof(wchar_t);
            text = FromWide(units, wcsnlen(units, std::min(held, most)));
            GlobalUnlock(data);
        }
    }
    CloseClipboard();
    return text;
}

std::u16string CompositionText(HWND field, DWORD which) {
    std::u16string text;
    HIMC context = ImmGetContext(field);
    if (context == nullptr)
        return text;
    // With no buffer the call gives the size in bytes, not units: 6 bytes make a string of 3. Zero
    // or a negative error code leaves the text empty.
    const LONG bytes = ImmGetCompositionStringW(context, which, nullptr, 0);
    if (bytes > 0) {
        std::wstring units(static_cast<std::size_t>(bytes) / sizeof(wchar_t), L'\0');
        ImmGetCompositionStringW(context, which, units.data(), static_cast<DWORD>(bytes));
        text = FromWide(units.data(), units.size());
    }
    ImmReleaseContext(field, context);
    return text;
}

void CancelComposition(HWND field) {
    if (HIMC context = ImmGetContext(field)) {
        ImmNotifyIME(context, NI_COMPOSITIONSTR, CPS_CANCEL, 0);
        ImmReleaseContext(field, context);
    }
}

// The one replacement that turns before into after: what lies between their common start and
// their common end.
FieldChange Difference(FieldSource source, const std::u16string& before,
                       const std::u16string& after) {
    const std::size_t shorter = std::min(before.size(), after.size());
    std::size_t head = 0;
    while (head < shorter && before[head] == after[head])
        ++head;
    // The tail may not reach back into the head, or repeated characters would count twice: for
    // "11" becoming "111" the head takes 2 and the tail is held at 0, which gives an insertion of
    // "1" at 2.
    std::size_t tail = 0;
    while (tail < shorter - head &&
           before[before.size() - 1 - tail] == after[after.size() - 1 - tail])
        ++tail;
    return {source, head, before.size() - tail, after.substr(head, after.size() - tail - head)};
}

} // namespace

RuledEdit::RuledEdit(ExceptionBarrier& barrier, HWND field, std::uint32_t templateStyle)
    : Barrier(barrier), Field(field), TemplateStyle(templateStyle) {
    // The property goes in before the procedure is swapped, because Procedure gives messages to
    // DefWindowProcW when it finds no object.
    SetPropW(Field, PropertyName, this);
    Previous = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(Field, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Procedure)));
    // This comes last: it sends messages to the field, which now pass through Procedure and need
    // Previous to reach the control.
    if (Flags().FitToWidth)
        FitNativeEditToTheRule(Field);
}

RuledEdit::~RuledEdit() {
    Detach();
}

// Called from both WM_NCDESTROY and the destructor; the cleared Field makes the second call do
// nothing.
void RuledEdit::Detach() {
    if (Field == nullptr)
        return;
    if (IsWindow(Field)) {
        SetWindowLongPtrW(Field, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(Previous));
        RemovePropW(Field, PropertyName);
    }
    Field = nullptr;
}

void RuledEdit::SetProgramText(HWND field, const std::wstring& text) {
    if (RuledEdit* edit = Of(field)) {
        const std::u16string before = edit->State().Text;
        // Through Original the program's text goes in without being put to the rule; a plain
        // WM_SETTEXT would arrive in TextFromOutside and could be refused. The text is then read
        // back, so History gets what the control really holds.
        edit->Original(WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
        edit->Remember(FieldSource::Program, before, edit->State().Text);
    } else
        SetWindowTextW(field, text.c_str());
}

LRESULT CALLBACK RuledEdit::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    RuledEdit* edit = Of(window);
    if (edit == nullptr)
        return DefWindowProcW(window, message, wParam, lParam);
    if (message == WM_NCDESTROY) {
        // WM_NCDESTROY is the window's last message, so the object lets go here. Original would
        // not do afterwards, as Detach has cleared the Field it calls with; hence the saved
        // procedure.
        const WNDPROC previous = edit->Previous;
        edit->Detach();
        return CallWindowProcW(previous, window, message, wParam, lParam);
    }
    return edit->Barrier.Run(LRESULT{0}, [&] { return edit->Handle(message, wParam, lParam); });
}

LRESULT RuledEdit::Original(UINT message, WPARAM wParam, LPARAM lParam) const {
    return CallWindowProcW(Previous, Field, message, wParam, lParam);
}

// Read-only is read from the window each time, since it can be switched while the dialog runs; the
// template's style is kept from construction.
FieldFlags RuledEdit::Flags() const {
    return FieldFlagsOf(TemplateStyle, (GetWindowLongW(Field, GWL_STYLE) & ES_READONLY) != 0);
}

FieldState RuledEdit::State() const {
    FieldState state;
    const auto length = static_cast<std::size_t>(Original(WM_GETTEXTLENGTH, 0, 0));
    std::wstring text(length + 1, L'\0');
    const auto copied = static_cast<std::size_t>(
        Original(WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data())));
    state.Text = FromWide(text.data(), std::min(copied, length));
    DWORD start = 0;
    DWORD end = 0;
    Original(EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    // The positions are held to start <= end <= length, so callers can use them as indexes into
    // Text.
    state.SelectionStart = std::min<std::size_t>(start, state.Text.size());
    state.SelectionEnd = std::clamp<std::size_t>(end, state.SelectionStart, state.Text.size());
    return state;
}

// Puts the replacement of the units from `from` up to `to` before the rule, and makes it in the
// control only if it is not refused. False means refused, with text and selection untouched.
bool RuledEdit::Change(FieldSource source, std::size_t from, std::size_t to,
                       std::u16string inserted, bool canUndo) {
    const FieldState before = State();
    from = std::min(from, before.Text.size());
    to = std::clamp(to, from, before.Text.size());
    const FieldFlags flags = Flags();
    FieldResult result;
    {
        const Win32FieldMetrics metrics(Field);
        result = DecideFieldChange(flags, before, {source, from, to, std::move(inserted)}, metrics);
    }
    if (result.Refused) {
        if (RefusalBeeps(source))
            MessageBeep(MB_OK);
        return false;
    }
    // The rule keeps the text around the change and decides what of the insertion goes in.
    const std::size_t kept = result.Text.size() + (to - from) - before.Text.size();
    const std::u16string keptText = result.Text.substr(from, kept);
    // The control's own undo buffer only keeps its menu's Undo enabled: an undo is the layer's.
    Original(EM_SETSEL, from, to);
    // Replacing just this piece leaves the caret behind it, where setting the whole text would
    // move it to the start.
    Original(EM_REPLACESEL, canUndo ? TRUE : FALSE, reinterpret_cast<LPARAM>(AsWide(keptText)));
    History.Changed(source, before.Text, from, to, result);
    return true;
}

// Tells History of a text that is already in the control, without asking the rule. An unchanged
// text is dropped unless it comes from the program, whose call counts even then.
void RuledEdit::Remember(FieldSource source, const std::u16string& before,
                         const std::u16string& after) {
    if (after == before && source != FieldSource::Program)
        return;
    const FieldChange change = Difference(source, before, after);
    History.Changed(source, before, change.From, change.To,
                    {false, after, change.From + change.Inserted.size(), false});
}

LRESULT RuledEdit::Recorded(UINT message, WPARAM wParam, LPARAM lParam) {
    const std::u16string before = State().Text;
    const LRESULT answer = Original(message, wParam, lParam);
    Remember(FieldSource::Typed, before, State().Text);
    return answer;
}

// Undo puts the earlier text to the rule as a replacement of the whole present one, so a field
// that can no longer take it stays as it is. History.Changed is not called, so the step is not
// recorded as a new edit. Steps is raised for CheckedAfter, which may be waiting on the control's
// menu.
LRESULT RuledEdit::StepHistory() {
    const FieldFlags flags = Flags();
    if (flags.ReadOnly)
        return FALSE;
    const FieldState now = State();
    const std::optional<FieldState> given = History.Undo(now.Text, now.SelectionEnd);
    if (!given)
        return FALSE;
    FieldResult result;
    {
        const Win32FieldMetrics metrics(Field);
        result = DecideFieldChange(
            flags, now, {FieldSource::History, 0, now.Text.size(), given->Text}, metrics);
    }
    if (result.Refused)
        return FALSE;
    ++Steps;
    Original(WM_SETTEXT, 0, reinterpret_cast<LPARAM>(AsWide(result.Text)));
    // WM_SETTEXT leaves the caret at the start, so it is put back where the restored state had it.
    Original(EM_SETSEL, given->SelectionEnd, given->SelectionEnd);
    return TRUE;
}

bool RuledEdit::ChangeSelection(FieldSource source, std::u16string inserted, bool canUndo) {
    const FieldState state = State();
    return Change(source, state.SelectionStart, state.SelectionEnd, std::move(inserted), canUndo);
}

LRESULT RuledEdit::Character(FieldSource source, WPARAM unit, UINT message, LPARAM lParam) {
    const auto c = static_cast<wchar_t>(unit);
    // Ctrl with a letter arrives as the letter's place in the alphabet, V as 22 and Z as 26.
    // Passed on, the control would paste or undo by itself, past the rule and History.
    if (c == 0x16) { // Ctrl+V
        Paste();
        return 0;
    }
    if (c == 0x1A) { // Ctrl+Z
        StepHistory();
        return 0;
    }
    // Backspace, Ctrl+Backspace and the control's other keys change nothing but by deleting.
    if (c < 0x20 || c == 0x7F)
        return Recorded(message, unit, lParam);
    // A character outside the basic plane comes as two messages, U+1F600 as D83D and then DE00.
    // The first half waits, so that the rule judges the whole character.
    if (IS_HIGH_SURROGATE(c)) {
        PendingHigh = c;
        return 0;
    }
    std::u16string inserted;
    if (IS_LOW_SURROGATE(c) && PendingHigh != 0)
        inserted.push_back(static_cast<char16_t>(PendingHigh));
    // Cleared whichever unit came, so a high half not followed by its low one is dropped and
    // cannot join a later character.
    PendingHigh = 0;
    inserted.push_back(static_cast<char16_t>(c));
    ChangeSelection(source, std::move(inserted), true);
    return 0;
}

void RuledEdit::Paste() {
    // Past the control's limit, which is the rule's cap, nothing could go in; two units more keep
    // the rule's cut between whole characters.
    const auto limit = static_cast<std::size_t>(Original(EM_GETLIMITTEXT, 0, 0));
    ChangeSelection(FieldSource::Pasted, ClipboardText(Field, limit + 2), true);
}

// One message can carry both a finished result and the next preedit. The result goes in first, so
// that the preedit is judged against a text that already holds it.
LRESULT RuledEdit::Composition(WPARAM wParam, LPARAM lParam) {
    if (lParam & GCS_RESULTSTR)
        ChangeSelection(FieldSource::Composed, CompositionText(Field, GCS_RESULTSTR), true);
    if (lParam & GCS_COMPSTR) {
        // The composition shows in the input method's own window, not in the field; the rule
        // still ends one the field could never take.
        const FieldState state = State();
        const std::u16string preedit = CompositionText(Field, GCS_COMPSTR);
        const Win32FieldMetrics metrics(Field);
        if (!preedit.empty() &&
            DecideFieldChange(
                Flags(), state,
                {FieldSource::Preedit, state.SelectionStart, state.SelectionEnd, preedit}, metrics)
                .Refused) {
            CancelComposition(Field);
            return 0;
        }
    }
    // The default handler would send a result on as WM_IME_CHAR, and the text just inserted would
    // go in a second time; so the result flags are taken out, and with nothing else left it is not
    // called.
    const LPARAM rest = lParam & ~static_cast<LPARAM>(GCS_RESULTSTR | GCS_RESULTREADSTR |
                                                      GCS_RESULTCLAUSE | GCS_RESULTREADCLAUSE);
    return rest != 0 ? DefWindowProcW(Field, WM_IME_COMPOSITION, wParam, rest) : 0;
}

// A WM_SETTEXT sent to the field replaces the whole text under the rule, and the answer says
// whether it was accepted. A null pointer counts as an empty text.
LRESULT RuledEdit::TextFromOutside(LPARAM lParam) {
    const auto* text = reinterpret_cast<const wchar_t*>(lParam);
    std::u16string inserted = text != nullptr ? FromWide(text, wcslen(text)) : std::u16string();
    const std::size_t length = State().Text.size();
    return Change(FieldSource::Accessibility, 0, length, std::move(inserted), false) ? TRUE : FALSE;
}

// For a message whose edits happen inside the control: it runs first, and the outcome is judged
// against the state before it. If the rule would have given the same text, only History is told;
// if not, the old text and selection are put back.
LRESULT RuledEdit::CheckedAfter(FieldSource source, UINT message, WPARAM wParam, LPARAM lParam) {
    const FieldState before = State();
    const unsigned steps = Steps;
    const LRESULT answer = Original(message, wParam, lParam);
    const FieldState after = State();
    // The menu's Undo came back here as WM_UNDO and was the layer's own.
    if (after.Text == before.Text || Steps != steps)
        return answer;
    FieldChange change = Difference(source, before.Text, after.Text);
    FieldResult result;
    {
        const Win32FieldMetrics metrics(Field);
        result = DecideFieldChange(Flags(), before, change, metrics);
    }
    if (!result.Refused && result.Text == after.Text) {
        History.Changed(source, before.Text, change.From, change.To, result);
        return answer;
    }
    if (State().Text != before.Text)
        Original(WM_SETTEXT, 0, reinterpret_cast<LPARAM>(AsWide(before.Text)));
    Original(EM_SETSEL, before.SelectionStart, before.SelectionEnd);
    // Makes the part the rule allows: if "345" was added to "12" and the rule gives "1234", the
    // field is back at "12" by now and Change inserts "34".
    if (!result.Refused)
        Change(source, change.From, change.To, std::move(change.Inserted), true);
    return FALSE;
}

LRESULT RuledEdit::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CHAR:
        return Character(FieldSource::Typed, wParam, message, lParam);
    case WM_IME_CHAR:
        return Character(FieldSource::Composed, wParam, message, lParam);
    case WM_KEYDOWN:
        // Shift+Insert pastes on the key press and sends no WM_CHAR, so it has to be caught here.
        if (wParam == VK_INSERT && IsDown(VK_SHIFT) && !IsDown(VK_CONTROL)) {
            Paste();
            return 0;
        }
        // The other keys pass this way too; those that leave the text alone record nothing, as
        // Remember drops an unchanged text.
        return Recorded(message, wParam, lParam); // Delete, Shift+Delete
    case WM_SYSKEYDOWN:
        // Bit 29 is set while Alt is held; a system key message can also come without it, when no
        // window has the focus.
        if (wParam == VK_BACK && (lParam & (LPARAM{1} << 29)) != 0) { // Alt+Backspace undoes
            StepHistory();
            return 0;
        }
        break;
    case WM_PASTE:
        Paste();
        return 0;
    case EM_UNDO:
    case WM_UNDO:
        return StepHistory();
    case EM_CANUNDO:
        // Answered from History, as WM_UNDO is, and not from the control's buffer.
        return History.CanUndo() ? TRUE : FALSE;
    case EM_EMPTYUNDOBUFFER: {
        const std::u16string text = State().Text;
        // The same text twice, from the program, is the unchanged case that Remember still passes
        // to History.
        Remember(FieldSource::Program, text, text);
        return Original(message, wParam, lParam);
    }
    case WM_CUT:
    case WM_CLEAR:
        return Recorded(message, wParam, lParam);
    case WM_CONTEXTMENU:
        // Its Paste and Undo run inside the control: what they did is checked afterwards.
        return CheckedAfter(FieldSource::Pasted, message, wParam, lParam);
    case EM_REPLACESEL: {
        const auto* text = reinterpret_cast<const wchar_t*>(lParam);
        ChangeSelection(FieldSource::Accessibility,
                        text != nullptr ? FromWide(text, wcslen(text)) : std::u16string(),
                        wParam != 0);
        return 0;
    }
    case WM_SETTEXT:
        return TextFromOutside(lParam);
    case WM_IME_STARTCOMPOSITION:
    case WM_IME_ENDCOMPOSITION:
        // Goes past the edit control, which would otherwise show the composition in the field
        // itself.
        return DefWindowProcW(Field, message, wParam, lParam);
    case WM_IME_COMPOSITION:
        return Composition(wParam, lParam);
    default:
        break;
    }
    // Whatever is not caught above, such as painting, selection and focus, stays the control's own
    // work.
    return Original(message, wParam, lParam);
}

} // namespace merniks::win32
