/*
 * Shows a dialog template as elements of the page and carries keys, focus, checks, text and modal
 * results between the page and the DialogManager. The constructor registers the peer for a handle,
 * then makes the page's dialog and its controls in template order; from there on, handle and
 * template index together name a control. The page answers in two ways: queued events arrive
 * through the loop at OnDomEvent, while the extern "C" functions take a peer pointer and reply at
 * once. Destroy clears Alive, after which those events are dropped and KeyAction answers 0.
 */
#include "platform/web/WebDialog.h"

#include "platform/AccessibilityModel.h"
#include "platform/DialogUnits.h"
#include "platform/ElisionRule.h"
#include "platform/KeyRule.h"

#include <emscripten/emscripten.h>

#include <string>
#include <vector>

namespace merniks::web {

namespace {

class WebControlPeer final : public ControlPeer {
public:
    WebControlPeer(WebDialogPeer& dialog, int handle, int index)
        : Dialog(dialog), Handle(handle), Index(index) {}

    std::string Text() const override { return DomText(Handle, Index); }
    void SetText(std::string_view text) override { DomSetText(Handle, Index, text); }
    bool IsChecked() const override { return DomIsChecked(Handle, Index); }
    void SetChecked(bool checked) override {
        // The manager's tab stops follow the checks, so it has to hear of a change made by the
        // program as well as one made by the user; setting the page's element alone would leave
        // Tab working from the old check.
        Dialog.CheckSetByProgram(Index, checked);
        DomSetChecked(Handle, Index, checked);
    }
    void SetReadOnly(bool readOnly) override { DomSetReadOnly(Handle, Index, readOnly); }

private:
    WebDialogPeer& Dialog;
    int Handle;
    int Index;
};

// Readers get the layer's model of the template: names, labels, descriptions and groups.
void DescribeForReaders(int handle, const AccessibilityModel& model) {
    for (std::size_t i = 0; i < model.Controls.size(); ++i) {
        const AccessibleControl& c = model.Controls[i];
        DomDescribeControl(handle, {static_cast<int>(i), static_cast<int>(c.Role),
                                    c.NamedByText ? std::string_view() : c.Name, c.LabelledBy,
                                    c.DescribedBy});
    }
    for (const AccessibleGroup& group : model.Groups)
        DomAddReaderGroup(handle, group.Box, group.LabelledBy, group.Members);
    DomDescribeDialog(handle, model.Name, model.DescribedBy);
}

} // namespace

// The peer registers while its members are initialized, because each call to the page below needs
// the handle. The template is kept by reference, as Control searches it later, so it must outlive
// the peer.
WebDialogPeer::WebDialogPeer(WebLoop& loop, WindowEvents& events, const DialogTemplate& dialog,
                             DomDialogKind kind)
    : Loop(loop), Events(events), Template(dialog), Manager(dialog.Controls),
      Handle(loop.Register(*this)) {
    DomCreateDialog(Handle, this, kind, dialog.Caption, dialog.FontPoints, dialog.X, dialog.Y,
                    dialog.Cx, dialog.Cy);
    const int count = static_cast<int>(dialog.Controls.size());
    for (int i = 0; i < count; ++i) {
        const ControlTemplate& c = dialog.Controls[i];
        DomAddControl(Handle, {c.Id, static_cast<int>(c.Kind), c.Text, c.X, c.Y, c.Cx, c.Cy,
                               c.Style, Manager.GroupOf(i).front(), MayElide(c)});
        // Added once per template control, in order, so Peers[i] stays the peer of
        // Template.Controls[i]; Control relies on that.
        Peers.push_back(std::make_unique<WebControlPeer>(*this, Handle, i));
    }
    DescribeForReaders(Handle, BuildAccessibilityModel(dialog, kind == DomDialogKind::Client
                                                                   ? DialogUse::Client
                                                                   : DialogUse::Window));
    // The frame's client gets its first focus here; for a modal dialog the constructor sets none.
    if (kind == DomDialogKind::Client)
        DomFocusControl(Handle, Manager.FirstTabStop());
}

WebDialogPeer::~WebDialogPeer() {
    Destroy();
    Loop.Unregister(Handle);
}

// May be called more than once: the destructor calls it again after an explicit Destroy, and Alive
// lets only the first call through. Setting ModalEnded also releases a RunModal that is still
// waiting.
void WebDialogPeer::Destroy() {
    if (!Alive)
        return;
    Alive = false;
    ModalEnded = true;
    DomDestroyDialog(Handle);
}

ControlPeer* WebDialogPeer::Control(int id) {
    if (id == NoControlId)
        return nullptr;
    for (std::size_t i = 0; i < Template.Controls.size(); ++i)
        if (Template.Controls[i].Id == id)
            return Peers[i].get();
    return nullptr;
}

void WebDialogPeer::Announce(std::string_view text) {
    if (Alive)
        DomAnnounce(Handle, text);
}

// Blocks by running the loop until EndModal or Destroy sets ModalEnded. The result starts as
// CancelCommand, so a dialog destroyed without EndModal counts as cancelled. The focus keeper is
// destroyed on return, after DomCloseModal, so the focus goes back once the dialog is closed.
int WebDialogPeer::RunModal() {
    const FocusKeeper focus;
    ModalEnded = !Alive;
    ModalResult = CancelCommand;
    InModalLoop = true;
    DomShowModal(Handle);
    Loop.RunUntil([this] { return ModalEnded; });
    InModalLoop = false;
    DomCloseModal(Handle);
    return ModalResult;
}

// Ignored outside RunModal, which resets both fields when it starts.
void WebDialogPeer::EndModal(int result) {
    if (!InModalLoop)
        return;
    ModalResult = result;
    ModalEnded = true;
}

void WebDialogPeer::RadioCheckedByUser(int index) {
    Manager.CheckedByUser(index);
}

void WebDialogPeer::CheckSetByProgram(int index, bool checked) {
    Manager.CheckSetByProgram(index, checked);
}

// The kind is packed without a mask, so a Command value above 3 would run into the CheckRadio bit.
static_assert(static_cast<int>(DialogAction::Kind::Command) <=
              static_cast<int>(KeyActionPacking::KindMask));

// Packs the manager's answer into one int: kind in bits 0 and 1, CheckRadio in bit 2, control
// index in bits 3 to 14, command id from bit 16 up. A kind of value 1 with CheckRadio, control 5
// and command 0 gives 1 + 4 + 40 = 45. A destroyed dialog or a key outside the DialogKey range
// gives 0.
int WebDialogPeer::KeyAction(int key, int focused) const {
    if (!Alive || key < 0 || key > static_cast<int>(DialogKey::Escape))
        return 0;
    const DialogAction action = Manager.HandleKey(static_cast<DialogKey>(key), focused);
    const auto bits = [](KeyActionPacking part) { return static_cast<int>(part); };
    // A negative index becomes 0, since its sign bits would otherwise spread over the command id.
    const int control =
        action.Control < 0 ? 0 : action.Control & bits(KeyActionPacking::ControlMask);
    return static_cast<int>(action.What) |
           (action.CheckRadio ? bits(KeyActionPacking::CheckRadio) : 0) |
           (control << bits(KeyActionPacking::ControlShift)) |
           (action.CommandId << bits(KeyActionPacking::CommandShift));
}

bool WebDialogPeer::CopyText(int focused, bool hasSelection) {
    if (!Alive)
        return false;
    const std::optional<std::string> text = Events.TextToCopy(focused, hasSelection);
    if (!text)
        return false;
    DomCopyToClipboard(*text);
    return true;
}

void WebDialogPeer::Leaving(bool forBox) {
    if (!Alive)
        return;
    Return.Left(DomFocusSpot(Handle));
    // Only ever turned on here: switching to another window while a box is open must not make the
    // dialog forget the box.
    BoxOpen = BoxOpen || forBox;
}

// What it gives back is noted as left, so that a later activation finds it as it is now.
void WebDialogPeer::ComingBack() {
    if (!Alive)
        return;
    const FormComesBack how = BoxOpen ? FormComesBack::ModalBoxClosed : FormComesBack::Reactivated;
    // The page is asked about the kept control only if there is one.
    const int kept = Return.KeptControl();
    const FocusSpot spot = Return.Back(how, Manager, kept >= 0 && DomTakesFocus(Handle, kept));
    if (spot.Control < 0)
        return;
    DomGiveFocusBack(Handle, spot);
    Return.Left(DomFocusSpot(Handle));
}

// Keeps the handle, not the pointer, because the dialog may be destroyed while the box is open;
// the destructor looks the peer up again and does nothing if it is gone.
FocusKeeper::FocusKeeper() : Handle(DomFocusedDialog()) {
    if (auto* peer = static_cast<WebDialogPeer*>(DomDialogPeer(Handle)))
        peer->Leaving(true);
}

FocusKeeper::~FocusKeeper() {
    if (auto* peer = static_cast<WebDialogPeer*>(DomDialogPeer(Handle))) {
        // ComingBack reads BoxOpen to tell a closed box from a reactivated window, so BoxClosed
        // must come after it.
        peer->ComingBack();
        peer->BoxClosed();
    }
}

void WebDialogPeer::OnDomEvent(DomEventType type, int value) {
    if (Alive)
        PassToWindow(Events, type, value);
}

} // namespace merniks::web

// The page tells of a radio button the user checked, as it happens.
extern "C" EMSCRIPTEN_KEEPALIVE void merniks_web_radio_checked(merniks::web::WebDialogPeer* peer,
                                                               int index) {
    if (peer != nullptr)
        peer->RadioCheckedByUser(index);
}

// The page's window lost the focus to another window, or has it back.
extern "C" EMSCRIPTEN_KEEPALIVE void merniks_web_left(merniks::web::WebDialogPeer* peer) {
    if (peer != nullptr)
        peer->Leaving(false);
}
extern "C" EMSCRIPTEN_KEEPALIVE void merniks_web_back(merniks::web::WebDialogPeer* peer) {
    if (peer != nullptr)
        peer->ComingBack();
}

// The page asks the dialog manager where the focus goes after a click (-1: the background).
extern "C" EMSCRIPTEN_KEEPALIVE int merniks_web_click_focus(const merniks::web::WebDialogPeer* peer,
                                                            int clicked, int focused) {
    // Without a peer the focus stays where it was.
    return peer != nullptr ? peer->FocusAfterClick(clicked, focused) : focused;
}

// Ctrl+C in the page: 1 where the dialog copied its text.
extern "C" EMSCRIPTEN_KEEPALIVE int merniks_web_copy(merniks::web::WebDialogPeer* peer, int focused,
                                                     int hasSelection) {
    return peer != nullptr && peer->CopyText(focused, hasSelection != 0) ? 1 : 0;
}

// The page asks the dialog manager for the dialog's first tab stop (-1: none).
extern "C" EMSCRIPTEN_KEEPALIVE int
merniks_web_first_tab_stop(const merniks::web::WebDialogPeer* peer) {
    return peer != nullptr ? peer->FirstTabStop() : -1;
}

// What a chord means before any control sees it: KeyChordMeaning bits.
extern "C" EMSCRIPTEN_KEEPALIVE int merniks_web_chord(int key, int ctrl, int shift, int alt,
                                                      int meta) {
    using namespace merniks;
    const KeyChord chord{static_cast<ChordKey>(key), ctrl != 0, shift != 0, alt != 0, meta != 0};
    // The two bits are independent: a chord that meets both rules gives 3.
    return (IsCopyChord(chord) ? web::ChordCopies : 0) |
           (IsCommandChord(chord) ? web::ChordIsCommand : 0);
}

// The base units of the page's dialog font, from the width of the run of letters it measured.
extern "C" EMSCRIPTEN_KEEPALIVE int merniks_web_base_unit_x(double lettersWidth) {
    // Only the horizontal unit is wanted, so the height is passed as 0.
    return merniks::BaseUnitsOf(lettersWidth, 0).X;
}

// The page asks the dialog manager about each key as it arrives.
extern "C" EMSCRIPTEN_KEEPALIVE int merniks_web_dialog_key(const merniks::web::WebDialogPeer* peer,
                                                           int key, int focused) {
    return peer != nullptr ? peer->KeyAction(key, focused) : 0;
}
