/*
 * Carries out the layer's Backend on Win32: it makes frames and dialogs, shows message boxes, and
 * runs the thread's message loop and the tasks posted to it. The windows share one Context. Its
 * Barrier wraps the code run from window procedures, and RethrowPending follows the calls here
 * that can run such code, so that an exception goes on from ordinary code and not through the
 * system's frames. Posted tasks wait in a queue, and a message to a hidden window takes them out
 * one by one.
 */
#include "platform/Backend.h"
#include "platform/DialogManager.h"
#include "platform/win32/FocusKeeper.h"
#include "platform/win32/StartFailure.h"
#include "platform/win32/WideText.h"
#include "platform/win32/Win32Context.h"
#include "platform/win32/Win32Dialog.h"
#include "platform/win32/Win32Frame.h"
#include "platform/win32/WindowClasses.h"

#include <windows.h>
// The layer's Backend::MessageBox, not the header's name for MessageBoxW.
#undef MessageBox

#include <deque>

namespace merniks {

namespace {

using namespace win32;

constexpr UINT RunPostedTask = WM_APP + 1;

class Win32Backend final : public Backend {
public:
    Win32Backend() {
        Context.Instance = GetModuleHandleW(nullptr);
        Win32FramePeer::RegisterWindowClass(Context.Instance);
        WNDCLASSEXW postClass{};
        postClass.cbSize = sizeof postClass;
        postClass.lpfnWndProc = PostProc;
        postClass.hInstance = Context.Instance;
        postClass.lpszClassName = PostClass;
        RegisterClassExW(&postClass);
        // A message-only window runs the posted tasks; they die with it.
        PostWindow = CreateWindowExW(0, PostClass, nullptr, 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                     Context.Instance, nullptr);
        // Messages sent while the window is being created come before this pointer is set;
        // PostProc then finds null and leaves them to DefWindowProcW.
        SetWindowLongPtrW(PostWindow, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    }

    // The window goes first, because a class cannot be unregistered while a window of it exists.
    // For the same reason frames must be gone before the backend is.
    ~Win32Backend() override {
        DestroyWindow(PostWindow);
        UnregisterClassW(PostClass, Context.Instance);
        UnregisterClassW(FrameClass, Context.Instance);
    }

    Win32Backend(const Win32Backend&) = delete;
    Win32Backend& operator=(const Win32Backend&) = delete;

    std::unique_ptr<FramePeer> CreateFrame(WindowEvents& events,
                                           const FrameAttributes& attributes) override {
        auto frame = std::make_unique<Win32FramePeer>(Context, events, attributes);
        // Before the handle is looked at, so that an exception from a handler during creation
        // reaches the caller as itself and not as a null frame.
        Context.Barrier.RethrowPending();
        if (frame->Handle() != nullptr)
            return frame;
        // The system's reason outlives the peer's end, for the report that follows.
        const DWORD error = GetLastError();
        frame.reset();
        SetLastError(error);
        return nullptr;
    }

    std::unique_ptr<DialogPeer> CreateModalDialog(WindowEvents& events,
                                                  const DialogTemplate& dialog,
                                                  DialogPeer* owner) override {
        // No window is made yet. The peer keeps a reference to the template, which must therefore
        // outlive it.
        return Win32DialogPeer::CreateModal(Context, events, dialog, OwnerOf(owner));
    }

    int MessageBox(WindowPeer* owner, std::string_view text, std::string_view caption,
                   MessageBoxIcon icon) override {
        const FocusKeeper focus;
        // The converted strings are temporaries that live until the call returns, that is, until
        // the box is closed.
        MessageBoxW(OwnerOf(owner), ToWide(text).c_str(), ToWide(caption).c_str(),
                    MB_OK | IconFlag(icon));
        Context.Barrier.RethrowPending();
        return OkCommand;
    }

    int RunMessageLoop() override {
        MSG msg;
        for (;;) {
            // GetMessageW also delivers messages sent from other threads straight to the window
            // procedures, so an exception may be pending before anything is dispatched; it goes
            // ahead of a quit or an error.
            const BOOL got = GetMessageW(&msg, nullptr, 0, 0);
            Context.Barrier.RethrowPending();
            if (got == 0)
                return static_cast<int>(msg.wParam);
            if (got == -1)
                return -1;
            // A message the dialog consumed has already been translated and dispatched there;
            // doing it again would handle a key twice.
            if (!Context.DialogMessage(msg)) {
                TranslateMessage(&msg);
                DispatchMessageW(&msg);
            }
            Context.Barrier.RethrowPending();
        }
    }

    void Quit(int status) override { PostQuitMessage(status); }

    void Post(std::function<void()> task) override {
        // The task is queued before its message, one message for each task. The queue has no lock,
        // so calls belong on the thread that runs the loop.
        Tasks.push_back(std::move(task));
        PostMessageW(PostWindow, RunPostedTask, 0, 0);
    }

    void ReportStartFailure(std::string_view text, std::string_view caption) override {
        win32::ReportStartFailure(ToWide(text), ToWide(caption));
    }

private:
    // A modal box is owned by a top-level window: the form's frame, not the form.
    static HWND OwnerOf(WindowPeer* peer) {
        NativeWindow* window = peer != nullptr ? peer->AsNative() : nullptr;
        HWND handle = window != nullptr ? window->Handle() : nullptr;
        // Null when there is no peer or it has no window; the box then has no owner.
        return handle != nullptr ? GetAncestor(handle, GA_ROOT) : nullptr;
    }

    static UINT IconFlag(MessageBoxIcon icon) {
        switch (icon) {
        case MessageBoxIcon::None:
            return 0;
        case MessageBoxIcon::Information:
            return MB_ICONINFORMATION;
        case MessageBoxIcon::Warning:
            return MB_ICONWARNING;
        case MessageBoxIcon::Error:
            return MB_ICONERROR;
        }
        return 0;
    }

    static LRESULT CALLBACK PostProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        auto* backend = reinterpret_cast<Win32Backend*>(GetWindowLongPtrW(window, GWLP_USERDATA));
        if (message == RunPostedTask && backend != nullptr && !backend->Tasks.empty()) {
            // Taken off the queue before it runs: a task that opens a modal box runs a nested
            // loop, whose next RunPostedTask must find the following task and not this one again.
            std::function<void()> task = std::move(backend->Tasks.front());
            backend->Tasks.pop_front();
            return backend->Context.Barrier.Run(LRESULT{0}, [&] {
                task();
                return LRESULT{0};
            });
        }
        return DefWindowProcW(window, message, wParam, lParam);
    }

    // Peers hold a reference to this, so they must be destroyed before the backend.
    Win32Context Context;
    HWND PostWindow = nullptr;
    std::deque<std::function<void()>> Tasks;
};

} // namespace

// The system draws the message box's button in its own language; no other text is the backend's.
std::unique_ptr<Backend> CreateBackend(const ResourceModule& /*module*/) {
    return std::make_unique<Win32Backend>();
}

} // namespace merniks
