/*
 * Builds dialog windows from the layer's templates, as a child form or a modal box, and passes
 * what happens in them to WindowEvents. A control is looked up by its id at each use; values set
 * while there is no window are kept and applied in WM_INITDIALOG. That message also ties the
 * window to its peer through DWLP_USER, by which DialogProc finds the peer for later messages.
 * Detach cuts this tie, whichever of the two ends first. The dialog's focus is noted when it is
 * left and given back when it returns.
 */
#include "platform/win32/Win32Dialog.h"

#include "platform/DialogManager.h"
#include "platform/ElisionRule.h"
#include "platform/win32/ControlKinds.h"
#include "platform/win32/CopyChord.h"
#include "platform/win32/DialogFace.h"
#include "platform/win32/DialogTemplateBytes.h"
#include "platform/win32/FocusKeeper.h"
#include "platform/win32/RuledEdit.h"
#include "platform/win32/WideText.h"

namespace merniks::win32 {

namespace {

// Asks the control itself and not its class name, so any control that answers as static text
// counts. Null does not.
bool IsStatic(HWND control) {
    return control != nullptr && (SendMessageW(control, WM_GETDLGCODE, 0, 0) & DLGC_STATIC) != 0;
}

// Wine workaround: Wine's dialog manager puts the focus on a static text when an arrow key
// reaches one; Windows' moves through a group without stopping at them, which this restores.
// The step goes on in the direction it was taken; nullptr when the group has nothing else to
// stop at (the focus then stays where it is).
HWND PastStaticTexts(HWND dialog, HWND target) {
    HWND focus = GetFocus();
    if (!IsStatic(target) || focus == nullptr || !IsChild(dialog, focus))
        return target;
    // The direction is not in the message, so it is worked out: if the item before the focus is
    // the target, the step went back. With button A, text S and button B in a group and the focus
    // on A, a step to S is forward, since the item before A is B by wrapping round; the walk then
    // goes on from S to B.
    const BOOL previous = GetNextDlgGroupItem(dialog, focus, TRUE) == target;
    HWND next = target;
    do {
        next = GetNextDlgGroupItem(dialog, next, previous);
        // Null counts as not static and is returned here too. Coming round to the focus ends the
        // walk with that same control, so the focus does not move.
        if (next == focus || !IsStatic(next))
            return next;
    } while (next != nullptr && next != target);
    return nullptr;
}

} // namespace

// Null before the window is built and again after Detach; this is what sends the getters and
// setters below to the pending values.
HWND Win32ControlPeer::Handle() const {
    return Dialog.Handle() != nullptr ? GetDlgItem(Dialog.Handle(), Id) : nullptr;
}

std::string Win32ControlPeer::Text() const {
    HWND control = Handle();
    if (control == nullptr)
        return PendingText.value_or(std::string());
    // One more than the length, for the terminating null: a text of 4 characters needs 5. The
    // reported length may be larger than the text, so the string is then cut to the count really
    // copied.
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(control)) + 1, L'\0');
    const int length = GetWindowTextW(control, text.data(), static_cast<int>(text.size()));
    text.resize(static_cast<std::size_t>(length));
    return ToUtf8(text);
}

void Win32ControlPeer::SetText(std::string_view text) {
    if (HWND control = Handle()) {
        RuledEdit::SetProgramText(control, ToWide(text));
        Dialog.TextShown(control);
    } else
        PendingText = std::string(text);
}

bool Win32ControlPeer::IsChecked() const {
    // Only BST_CHECKED counts; an indeterminate box reads as not checked.
    if (HWND control = Handle())
        return SendMessageW(control, BM_GETCHECK, 0, 0) == BST_CHECKED;
    return PendingCheck.value_or(false);
}

void Win32ControlPeer::SetChecked(bool checked) {
    if (HWND control = Handle())
        SendMessageW(control, BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
    else
        PendingCheck = checked;
}

void Win32ControlPeer::SetReadOnly(bool readOnly) {
    if (HWND control = Handle())
        SendMessageW(control, EM_SETREADONLY, readOnly ? TRUE : FALSE, 0);
    else
        PendingReadOnly = readOnly;
}

// Needs the dialog's Window to be set: without it the setters would only store the values again
// and the resets below would drop them. The resets keep a later RunModal from applying old values
// once more.
void Win32ControlPeer::ApplyPending() {
    if (PendingText)
        SetText(*PendingText);
    if (PendingCheck)
        SetChecked(*PendingCheck);
    if (PendingReadOnly)
        SetReadOnly(*PendingReadOnly);
    PendingText.reset();
    PendingCheck.reset();
    PendingReadOnly.reset();
}

// The template is kept by reference and must outlive the peer. Controls without an id get no peer,
// as they could not be found in the window. The others exist from here on, so the program can set
// values before there is a window.
Win32DialogPeer::Win32DialogPeer(Win32Context& context, WindowEvents& events,
                                 const DialogTemplate& dialog, HWND owner)
    : Context(context), Events(events), Template(dialog), Owner(owner), Accessible(context.Barrier),
      DrawingFace(DialogDrawingFace(dialog)) {
    for (const ControlTemplate& control : dialog.Controls)
        if (control.Id != NoControlId)
            Controls.push_back(std::make_unique<Win32ControlPeer>(*this, control.Id));
}

std::unique_ptr<Win32DialogPeer> Win32DialogPeer::CreateChild(Win32Context& context,
                                                              WindowEvents& events,
                                                              const DialogTemplate& dialog,
                                                              HWND parent) {
    std::unique_ptr<Win32DialogPeer> peer(new Win32DialogPeer(context, events, dialog, parent));
    const std::vector<DWORD> bytes =
        DialogTemplateBytes(context.Instance, dialog, peer->DrawingFace, true);
    if (bytes.empty())
        return nullptr;
    // Set before the window is created, because WM_INITDIALOG arrives during that call and both
    // Handle and Attach read it.
    peer->Modeless = true;
    CreateDialogIndirectParamW(context.Instance, reinterpret_cast<LPCDLGTEMPLATEW>(bytes.data()),
                               parent, DialogProc, reinterpret_cast<LPARAM>(peer.get()));
    context.Barrier.RethrowPending();
    // Attach sets Window during the creation call, so null means that no window was made or that
    // it is already gone again.
    if (peer->Window == nullptr)
        return nullptr;
    return peer;
}

std::unique_ptr<Win32DialogPeer> Win32DialogPeer::CreateModal(Win32Context& context,
                                                              WindowEvents& events,
                                                              const DialogTemplate& dialog,
                                                              HWND owner) {
    return std::unique_ptr<Win32DialogPeer>(new Win32DialogPeer(context, events, dialog, owner));
}

Win32DialogPeer::~Win32DialogPeer() {
    if (Window == nullptr)
        return;
    HWND window = Window;
    // Detached first, so that messages sent while the window is destroyed find no peer instead of
    // one half destroyed. Detach clears Window, hence the copy. A modal box is ended and not
    // destroyed, since its window belongs to the system's modal loop.
    Detach();
    if (Modeless)
        DestroyWindow(window);
    else
        EndDialog(window, CancelCommand);
}

void Win32DialogPeer::Attach(HWND window) {
    // From here the control peers can find their windows and DialogProc sends later messages to
    // this peer. A child also joins the list whose keyboard handling the message loop runs.
    Window = window;
    SetWindowLongPtrW(window, DWLP_USER, reinterpret_cast<LONG_PTR>(this));
    if (Modeless)
        Context.AddModeless(window);
}

// Every edit field of the template takes its changes through the layer's rule.
void Win32DialogPeer::RuleEdits() {
    for (const ControlTemplate& control : Template.Controls)
        if (control.Kind == ControlKind::Edit && control.Id != NoControlId)
            if (HWND field = GetDlgItem(Window, control.Id))
                Edits.push_back(std::make_unique<RuledEdit>(Context.Barrier, field, control.Style));
}

std::vector<HWND> Win32DialogPeer::OneLineStatics() const {
    std::vector<HWND> lines;
    // Controls without an id are passed over, as GetDlgItem could not tell them apart.
    for (const ControlTemplate& control : Template.Controls)
        if (control.Id != NoControlId && MayElide(control))
            if (HWND line = GetDlgItem(Window, control.Id))
                lines.push_back(line);
    return lines;
}

// The position in the template's list, not the id: with controls of no id, id 10 and id 11, the
// window of 11 gives 2. It is -1 for null, for windows outside the template and for controls
// without an id. ControlAt goes the other way.
int Win32DialogPeer::IndexOf(HWND control) const {
    if (Window == nullptr || control == nullptr)
        return -1;
    for (std::size_t i = 0; i < Template.Controls.size(); ++i)
        if (Template.Controls[i].Id != NoControlId &&
            GetDlgItem(Window, Template.Controls[i].Id) == control)
            return static_cast<int>(i);
    return -1;
}

HWND Win32DialogPeer::ControlAt(int index) const {
    // The range is checked before the index is made unsigned, so the -1 of IndexOf gives null.
    if (Window == nullptr || index < 0 || index >= static_cast<int>(Template.Controls.size()) ||
        Template.Controls[static_cast<std::size_t>(index)].Id == NoControlId)
        return nullptr;
    return GetDlgItem(Window, Template.Controls[static_cast<std::size_t>(index)].Id);
}

Win32DialogPeer* Win32DialogPeer::Of(HWND dialog) {
    // DWLP_USER means a peer only in dialogs that run our procedure; another dialog may keep
    // anything there. One of ours that is not attached, or no longer, holds zero and gives null as
    // well.
    if (dialog == nullptr || GetWindowLongPtrW(dialog, DWLP_DLGPROC) !=
                                 reinterpret_cast<LONG_PTR>(&Win32DialogPeer::DialogProc))
        return nullptr;
    return reinterpret_cast<Win32DialogPeer*>(GetWindowLongPtrW(dialog, DWLP_USER));
}

FocusSpot Win32DialogPeer::FocusedSpot() const {
    HWND focus = GetFocus();
    const int focused = IndexOf(focus);
    FocusSpot spot{focused, std::nullopt};
    // Only edit fields have a selection to note. A bare caret is noted too, as an empty one: a
    // caret after the third character gives 3 and 3.
    if (focused >= 0 &&
        Template.Controls[static_cast<std::size_t>(focused)].Kind == ControlKind::Edit) {
        DWORD start = 0;
        DWORD end = 0;
        SendMessageW(focus, EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                     reinterpret_cast<LPARAM>(&end));
        spot.Selection = TextSelection{static_cast<int>(start), static_cast<int>(end)};
    }
    return spot;
}

void Win32DialogPeer::Leaving(bool forBox) {
    Return.Left(FocusedSpot());
    WasLeft = true;
    // Once set, it stays until BoxClosed: leaving for a box may be followed by a deactivation that
    // calls this with false, and that must not make the return look like a plain reactivation.
    BoxOpen = BoxOpen || forBox;
}

// SetFocus on the control itself, not through the dialog, which would first give it to the
// control it last knew of, and select a field's whole text as if it were tabbed to. What it
// gives back is noted as left, so that a later activation finds it as it is now.
void Win32DialogPeer::ComingBack() {
    const FormComesBack how = BoxOpen ? FormComesBack::ModalBoxClosed : FormComesBack::Reactivated;
    HWND kept = ControlAt(Return.KeptControl());
    // The control may have been hidden or disabled while the dialog was away; the layer is told,
    // so that it can name another.
    const bool keptTakesFocus = kept != nullptr && IsWindowVisible(kept) && IsWindowEnabled(kept);
    const FocusSpot spot = Return.Back(how, DialogManager(Template.Controls), keptTakesFocus);
    HWND control = ControlAt(spot.Control);
    if (control == nullptr)
        return;
    // Without a selection the dialog manager moves the focus, which also keeps the default push
    // button right. With one, the focus is set directly and the range put back, so a field left
    // with characters 2 to 5 selected has them selected again.
    if (!spot.Selection) {
        if (GetFocus() != control)
            SendMessageW(Window, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(control), TRUE);
    } else {
        if (GetFocus() != control)
            SetFocus(control);
        SendMessageW(control, EM_SETSEL, static_cast<WPARAM>(spot.Selection->Start),
                     static_cast<LPARAM>(spot.Selection->End));
    }
    Return.Left(FocusedSpot());
}

// Ctrl+C: the dialog's own text where the focused control has no selected text.
bool Win32DialogPeer::CopyText(HWND window) {
    HWND focus = GetFocus();
    const int focused = IndexOf(focus);
    // Both stay 0 for a control that is not an edit field, so it counts as having nothing
    // selected.
    DWORD start = 0;
    DWORD end = 0;
    if (focused >= 0 &&
        Template.Controls[static_cast<std::size_t>(focused)].Kind == ControlKind::Edit)
        SendMessageW(focus, EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                     reinterpret_cast<LPARAM>(&end));
    const std::optional<std::string> text = Events.TextToCopy(focused, start != end);
    // False when the events offer no text, and the clipboard is then left as it was.
    return text && PutOnClipboard(window, *text);
}

void Win32DialogPeer::Detach() {
    // The reverse of the order in WM_INITDIALOG: the edits' rule sits over the accessibility hook
    // in the window procedures, so it comes off first.
    Edits.clear();
    Accessible.Detach();
    // A second call stops here: the destructor calls this again after WM_NCDESTROY has done so.
    if (Window == nullptr)
        return;
    SetWindowLongPtrW(Window, DWLP_USER, 0);
    if (Modeless)
        Context.RemoveModeless(Window);
    Window = nullptr;
}

void Win32DialogPeer::Show() {
    if (Window != nullptr)
        ShowWindow(Window, SW_SHOW);
}

void Win32DialogPeer::Destroy() {
    // WM_NCDESTROY arrives during this call and clears Window through Detach. The peer and its
    // controls stay, and the controls then work on pending values.
    if (Window != nullptr)
        DestroyWindow(Window);
}

ControlPeer* Win32DialogPeer::Control(int id) {
    for (const auto& control : Controls)
        if (control->GetId() == id)
            return control.get();
    return nullptr;
}

int Win32DialogPeer::RunModal() {
    // A child never runs modally, and a box that is already open cannot be run again. Once it has
    // closed, Window is null and it can be.
    if (Modeless || Window != nullptr)
        return -1;
    const std::vector<DWORD> bytes =
        DialogTemplateBytes(Context.Instance, Template, DrawingFace, false);
    if (bytes.empty())
        return -1;
    const FocusKeeper focus;
    // The modal loop is the system's own, so Win32Context::DialogMessage, which offers the copy
    // chord in ours, does not see its messages. This object and the focus keeper last as long as
    // that loop.
    const CopyChordFilter copyChord;
    const INT_PTR result =
        DialogBoxIndirectParamW(Context.Instance, reinterpret_cast<LPCDLGTEMPLATEW>(bytes.data()),
                                Owner, DialogProc, reinterpret_cast<LPARAM>(this));
    // An exception held back in one of the box's handlers goes on to the caller here, after the
    // loop has ended.
    Context.Barrier.RethrowPending();
    return static_cast<int>(result);
}

void Win32DialogPeer::EndModal(int result) {
    if (!Modeless && Window != nullptr)
        EndDialog(Window, result);
}

INT_PTR CALLBACK Win32DialogPeer::DialogProc(HWND window, UINT message, WPARAM wParam,
                                             LPARAM lParam) {
    // WM_INITDIALOG brings the peer as the creation parameter, since DWLP_USER is not set yet.
    // Messages before it, such as WM_SETFONT, and those after Detach find null and get the default
    // handling.
    auto* peer = message == WM_INITDIALOG
                     ? reinterpret_cast<Win32DialogPeer*>(lParam)
                     : reinterpret_cast<Win32DialogPeer*>(GetWindowLongPtrW(window, DWLP_USER));
    if (peer == nullptr)
        return FALSE;
    // The peer's context outlives the window, unlike the peer.
    Win32Context& context = peer->Context;
    return context.Barrier.Run(INT_PTR{FALSE}, [&]() -> INT_PTR {
        return peer->Handle(window, message, wParam, lParam) ? TRUE : FALSE;
    });
}

// True when the message is handled; the handlers may destroy this dialog and its peer, so
// nothing of them is touched afterwards.
bool Win32DialogPeer::Handle(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_INITDIALOG:
        Fonts.ApplyTo(window, Template, DrawingFace);
        // Before the edits' rule, which then sits over it in their window procedures.
        Accessible.Attach(window, Template, Modeless ? DialogUse::Client : DialogUse::Window);
        Attach(window);
        // After Attach, because the control peers reach their windows through the dialog's handle.
        for (const auto& control : Controls)
            control->ApplyPending();
        RuleEdits();
        Tips.Attach(window, OneLineStatics());
        return true; // the first tab stop takes the focus
    case CopyDialogText:
        // A dialog procedure's return value only says that the message was handled; the sender's
        // result goes through DWLP_MSGRESULT.
        SetWindowLongPtrW(window, DWLP_MSGRESULT, CopyText(window) ? 1 : 0);
        return true;
    case WM_COMMAND: {
        const HWND control = reinterpret_cast<HWND>(lParam);
        // Menus, Enter and Escape come without a control; of the controls, push buttons command.
        if (control == nullptr || (HIWORD(wParam) == BN_CLICKED && IsPushButton(control))) {
            Events.OnCommand(LOWORD(wParam));
            return true;
        }
        return false;
    }
    case WM_CLOSE:
        // Only reported: the window stays open until the program ends it. Returning true keeps the
        // default handling from turning the close into a Cancel command.
        Events.OnCloseRequest();
        return true;
    case WM_ACTIVATE:
        // A modal dialog, activated again once it was left; the frame does this for the form.
        if (Modeless)
            return false;
        if (LOWORD(wParam) == WA_INACTIVE) {
            Leaving(false);
            return false;
        }
        // The first activation keeps the focus given at WM_INITDIALOG. A non-zero high word means
        // the window is minimized, and there is no focus to give back yet.
        if (!WasLeft || HIWORD(wParam) != 0)
            return false;
        ComingBack();
        // Handled, so that the default procedure does not then move the focus to the control it
        // remembers.
        return true;
    case WM_NEXTDLGCTL:
        // Only with a non-zero low word is wParam a control's window; otherwise it asks for the
        // next or previous tab stop, which is left to the dialog manager.
        if (LOWORD(lParam) != 0) {
            HWND target = reinterpret_cast<HWND>(wParam);
            HWND past = PastStaticTexts(window, target);
            if (past != target) {
                // The message sent again names a control the walk may stop at, so it passes
                // through to the default handling. With null nothing is sent, and returning true
                // leaves the focus where it is.
                if (past != nullptr)
                    SendMessageW(window, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(past), TRUE);
                return true;
            }
        }
        return false;
    case WM_NCDESTROY:
        // The last message a window gets. It also comes when the parent takes the dialog down with
        // it, so the peer never keeps a dead handle.
        Detach();
        return false;
    default:
        return false;
    }
}

} // namespace merniks::win32
