/*
 * Runs a program's frames, dialogs, message boxes and message loop in a web page, all of them over
 * one WebLoop. The calls that block do so by running that loop until a flag is set: MessageBox
 * waits for its target's Ended, RunMessageLoop for Quitting, which Quit sets. Button and end-page
 * texts come from the resource module, which is held by reference and must outlive the backend.
 */
#include "platform/Backend.h"
#include "platform/DialogManager.h"
#include "platform/LayerTexts.h"
#include "platform/web/WebDialog.h"
#include "platform/web/WebFrame.h"
#include "platform/web/WebLoop.h"

namespace merniks {

namespace {

using namespace web;

// A message box in the page: modal over the form until its OK ends it.
class MessageBoxTarget final : public DomEventTarget {
public:
    bool Ended = false;
    void OnDomEvent(DomEventType type, int /*value*/) override {
        if (type == DomEventType::BoxEnded)
            Ended = true;
    }
};

class WebBackend final : public Backend {
public:
    explicit WebBackend(const ResourceModule& module) : Module(module) { DomStartProgram(); }

    std::unique_ptr<FramePeer> CreateFrame(WindowEvents& events,
                                           const FrameAttributes& attributes) override {
        return std::make_unique<WebFramePeer>(Loop, events, attributes);
    }

    std::unique_ptr<DialogPeer> CreateModalDialog(WindowEvents& events,
                                                  const DialogTemplate& dialog,
                                                  DialogPeer* /*owner*/) override {
        return std::make_unique<WebDialogPeer>(Loop, events, dialog, DomDialogKind::Modal);
    }

    int MessageBox(WindowPeer* /*owner*/, std::string_view text, std::string_view caption,
                   MessageBoxIcon icon) override {
        // Declared first so that it is destroyed last: the dialog gets its focus back only after
        // the box is closed in the page and its handle is unregistered.
        const FocusKeeper focus;
        MessageBoxTarget box;
        const int handle = Loop.Register(box);
        DomShowMessageBox(handle, text, caption, static_cast<int>(icon),
                          Module.FindString(OkButtonText));
        Loop.RunUntil([&] { return box.Ended; });
        DomCloseMessageBox(handle);
        Loop.Unregister(handle);
        return OkCommand;
    }

    int RunMessageLoop() override {
        Quitting = false;
        Loop.RunUntil([this] { return Quitting; });
        // An aborted loop reports status 1, whatever an earlier Quit left in Status.
        const int status = Loop.WasAborted() ? 1 : Status;
        DomProgramEnded(status, Module.FindString(ProgramEndedText),
                        Module.FindString(RunAgainText));
        return status;
    }

    void Quit(int status) override {
        Status = status;
        Quitting = true;
    }

    void Post(std::function<void()> task) override { Loop.Post(std::move(task)); }

    // The box over the empty page; once it is answered, the page ends as after a run.
    void ReportStartFailure(std::string_view text, std::string_view caption) override {
        MessageBox(nullptr, text, caption, MessageBoxIcon::Error);
        DomProgramEnded(1, Module.FindString(ProgramEndedText), Module.FindString(RunAgainText));
    }

private:
    const ResourceModule& Module;
    // Frame and dialog peers are given this loop by reference, and a dialog peer unregisters from
    // it in its destructor, so the peers must be gone before the backend is.
    WebLoop Loop;
    bool Quitting = false;
    int Status = 0;
};

} // namespace

std::unique_ptr<Backend> CreateBackend(const ResourceModule& module) {
    return std::make_unique<WebBackend>(module);
}

} // namespace merniks
