#pragma once

#include "platform/Backend.h"
#include "platform/DialogManager.h"
#include "platform/FocusReturn.h"
#include "platform/web/WebLoop.h"

#include <memory>
#include <span>
#include <vector>

namespace merniks::web {

// How KeyAction packs the dialog manager's answer into one int for the page: the kind in the
// low bits, "check the radio button", the control's index, the command id.
enum class KeyActionPacking {
    KindMask = 3,
    CheckRadio = 4,
    ControlShift = 3,
    ControlMask = 0xfff,
    CommandShift = 16,
};

// What the layer's key rules make of a chord the page reports, as bits for the page.
enum KeyChordMeaning : int {
    ChordCopies = 1,    // copies the dialog's text where no text is selected
    ChordIsCommand = 2, // a menu mnemonic or nothing, never text
};

// A dialog in the page: the frame's client or a modal <dialog>, its controls real elements at
// their dialog-unit rectangles.
class WebDialogPeer final : public DialogPeer, private DomEventTarget {
public:
    WebDialogPeer(WebLoop& loop, WindowEvents& events, const DialogTemplate& dialog,
                  DomDialogKind kind);
    ~WebDialogPeer() override;

    void Show() override {}
    void Destroy() override;
    ControlPeer* Control(int id) override;
    void Announce(std::string_view text) override;
    int RunModal() override;
    void EndModal(int result) override;

    // The user checked an auto radio button (a click or an arrow key).
    void RadioCheckedByUser(int index);
    // The program set a check box's or radio button's state.
    void CheckSetByProgram(int index, bool checked);

    // The dialog manager's answer to a key, packed for the page as KeyActionPacking says.
    int KeyAction(int key, int focused) const;
    int FirstTabStop() const { return Manager.FirstTabStop(); }
    int FocusAfterClick(int clicked, int focused) const {
        return Manager.FocusAfterClick(clicked, focused);
    }
    // Ctrl+C: puts the dialog's text on the clipboard where the dialog, not the focused field,
    // copies; false leaves the key to the field.
    bool CopyText(int focused, bool hasSelection);

    // The page's handle of this dialog.
    int DomHandle() const { return Handle; }
    const DialogTemplate& TemplateOf() const { return Template; }

    // The dialog is left, for a modal box (`forBox`) or another window: its control with the
    // focus is noted. While a box it opened is open, coming back is the box closing.
    void Leaving(bool forBox);
    // The dialog comes back: the focus goes to the control the layer names.
    void ComingBack();
    void BoxClosed() { BoxOpen = false; }

private:
    void OnDomEvent(DomEventType type, int value) override;

    WebLoop& Loop;
    WindowEvents& Events;
    const DialogTemplate& Template;
    DialogManager Manager; // its tab stops follow the radio buttons' checks
    int Handle;
    bool Alive = true;
    bool InModalLoop = false;
    bool ModalEnded = false;
    int ModalResult = 0;
    std::vector<std::unique_ptr<ControlPeer>> Peers;
    FocusReturn Return;
    bool BoxOpen = false;
};

// Around a modal box: the dialog with the focus is left for the box, and comes back once the
// box is gone, if it is still there.
class FocusKeeper {
public:
    FocusKeeper();
    ~FocusKeeper();
    FocusKeeper(const FocusKeeper&) = delete;
    FocusKeeper& operator=(const FocusKeeper&) = delete;

private:
    int Handle;
};

} // namespace merniks::web
