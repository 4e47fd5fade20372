#pragma once

#include "platform/Backend.h"
#include "platform/FocusReturn.h"
#include "platform/win32/AccessibleDialog.h"
#include "platform/win32/DialogFonts.h"
#include "platform/win32/ResultTips.h"
#include "platform/win32/RuledEdit.h"
#include "platform/win32/Win32Context.h"

#include <windows.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace merniks::win32 {

class Win32DialogPeer;

// A control of a dialog, found by its id each time; what is set before the dialog's window
// exists (a modal box before it runs) is applied when the window is built.
class Win32ControlPeer final : public ControlPeer {
public:
    Win32ControlPeer(Win32DialogPeer& dialog, int id) : Dialog(dialog), Id(id) {}

    std::string Text() const override;
    void SetText(std::string_view text) override;
    bool IsChecked() const override;
    void SetChecked(bool checked) override;
    void SetReadOnly(bool readOnly) override;

    int GetId() const { return Id; }
    void ApplyPending();

private:
    HWND Handle() const;

    Win32DialogPeer& Dialog;
    int Id;
    std::optional<std::string> PendingText;
    std::optional<bool> PendingCheck;
    std::optional<bool> PendingReadOnly;
};

// A dialog window built from the program's dialog resource of the template's name.
class Win32DialogPeer final : public DialogPeer, public NativeWindow {
public:
    // Modeless, as a child that the caller places: created at once.
    static std::unique_ptr<Win32DialogPeer> CreateChild(Win32Context& context, WindowEvents& events,
                                                        const DialogTemplate& dialog, HWND parent);
    // Modal: its window exists only while RunModal runs.
    static std::unique_ptr<Win32DialogPeer> CreateModal(Win32Context& context, WindowEvents& events,
                                                        const DialogTemplate& dialog, HWND owner);
    ~Win32DialogPeer() override;

    void Show() override;
    void Destroy() override;
    ControlPeer* Control(int id) override;
    void Announce(std::string_view text) override { Accessible.Announce(text); }
    int RunModal() override;
    void EndModal(int result) override;

    HWND Handle() const override { return Window; }
    NativeWindow* AsNative() override { return this; }
    // After the program set a control's text.
    void TextShown(HWND control) { Tips.Update(control); }

    // Ours, of the dialog window `dialog`; nullptr for any other window.
    static Win32DialogPeer* Of(HWND dialog);
    // The dialog is left, for a modal box (`forBox`) or another window: its control with the
    // focus is noted. While a box it opened is open, coming back is the box closing.
    void Leaving(bool forBox);
    // The dialog comes back: the focus goes straight to the control the layer names.
    void ComingBack();
    void BoxClosed() { BoxOpen = false; }

private:
    Win32DialogPeer(Win32Context& context, WindowEvents& events, const DialogTemplate& dialog,
                    HWND owner);
    static INT_PTR CALLBACK DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    bool Handle(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    void Attach(HWND window);
    void RuleEdits();
    std::vector<HWND> OneLineStatics() const;
    int IndexOf(HWND control) const;
    HWND ControlAt(int index) const;
    FocusSpot FocusedSpot() const;
    bool CopyText(HWND window);
    void Detach();

    Win32Context& Context;
    WindowEvents& Events;
    const DialogTemplate& Template;
    HWND Owner;
    HWND Window = nullptr;
    bool Modeless = false;
    std::vector<std::unique_ptr<Win32ControlPeer>> Controls;
    std::vector<std::unique_ptr<RuledEdit>> Edits;
    AccessibleDialog Accessible;
    ResultTips Tips;
    std::wstring DrawingFace; // the face the dialog is built in (DialogDrawingFace)
    FocusReturn Return;
    bool BoxOpen = false;
    bool WasLeft = false;
    // Declared last: they outlive nothing that draws with them.
    DialogFonts Fonts;
};

} // namespace merniks::win32
