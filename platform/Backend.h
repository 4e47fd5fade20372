#pragma once

// What a windowing backend provides. The T-classes talk only to these interfaces; a backend
// (Qt, Win32, ...) implements them and supplies CreateBackend().

#include "platform/ResourceTypes.h"

#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace merniks {

// What a backend's peers know of its windows among themselves; each backend that needs it
// defines it.
class NativeWindow;

class DialogPeer;

// A real control inside a dialog window.
class ControlPeer {
public:
    virtual ~ControlPeer() = default;
    virtual std::string Text() const = 0;
    virtual void SetText(std::string_view text) = 0;
    virtual bool IsChecked() const = 0;
    virtual void SetChecked(bool checked) = 0;
    virtual void SetReadOnly(bool readOnly) = 0;
};

// How a backend reports to the window object it belongs to.
class WindowEvents {
public:
    virtual void OnCommand(int id) = 0; // a push button or a menu item
    virtual void OnCloseRequest() = 0;  // the close message: title bar, system menu, or sent
    // Ctrl+C, with the focus on the control of this template index (-1: none) and whether it is
    // an edit field with selected text: the text to put on the clipboard, or none where the
    // focused control keeps its own Ctrl+C or there is nothing to copy.
    virtual std::optional<std::string> TextToCopy(int /*focused*/, bool /*hasSelection*/) {
        return std::nullopt;
    }

protected:
    ~WindowEvents() = default;
};

class WindowPeer {
public:
    virtual ~WindowPeer() = default;
    virtual void Show() = 0;
    // Destroys the native window. Safe to call from inside one of its own event handlers.
    virtual void Destroy() = 0;
    // Asked instead of a cast: the programs are built without run-time type information.
    virtual DialogPeer* AsDialog() { return nullptr; }
    virtual NativeWindow* AsNative() { return nullptr; }
};

class DialogPeer : public WindowPeer {
public:
    DialogPeer* AsDialog() final { return this; }
    virtual ControlPeer* Control(int id) = 0;
    // Has a screen reader say this at once, without moving the focus (the layer's accessibility
    // model words it).
    virtual void Announce(std::string_view text) = 0;
    // Runs a nested loop until EndModal; returns its result.
    virtual int RunModal() = 0;
    virtual void EndModal(int result) = 0;
};

enum class FrameButtons { MinimizeAndMaximize, MinimizeOnly };

struct FrameAttributes {
    std::string_view Title;
    int Width = 0; // outer size; 0 leaves it to the system
    int Height = 0;
    FrameButtons Buttons = FrameButtons::MinimizeAndMaximize;
    const IconTemplate* Icon = nullptr;
    const MenuTemplate* Menu = nullptr;
};

class FramePeer : public WindowPeer {
public:
    // The client is created inside the frame and always covers its client area.
    virtual std::unique_ptr<DialogPeer> CreateClient(WindowEvents& events,
                                                     const DialogTemplate& dialog) = 0;
};

enum class MessageBoxIcon { None, Information, Warning, Error };

class Backend {
public:
    virtual ~Backend() = default;
    virtual std::unique_ptr<FramePeer> CreateFrame(WindowEvents& events,
                                                   const FrameAttributes& attributes) = 0;
    // A modal dialog owned by `owner`.
    virtual std::unique_ptr<DialogPeer>
    CreateModalDialog(WindowEvents& events, const DialogTemplate& dialog, DialogPeer* owner) = 0;
    // Modal, with an OK button; returns the id of the button pressed (OkCommand).
    virtual int MessageBox(WindowPeer* owner, std::string_view text, std::string_view caption,
                           MessageBoxIcon icon) = 0;
    // Runs the message loop until Quit; returns its status.
    virtual int RunMessageLoop() = 0;
    virtual void Quit(int status) = 0;
    // Runs `task` from the message loop later; dropped if the backend goes first.
    virtual void Post(std::function<void()> task) = 0;
    // Tells the user that the program could not start, where they will see it, before the
    // program ends with a failure. The text is the layer's; a backend may add the system's reason.
    virtual void ReportStartFailure(std::string_view text, std::string_view caption) = 0;
};

// Defined by the backend library the program links. The module's string table holds the texts
// the backend shows of its own (platform/LayerTexts.h).
std::unique_ptr<Backend> CreateBackend(const ResourceModule& module);

} // namespace merniks
