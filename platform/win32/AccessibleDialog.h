#pragma once

#include "platform/AccessibilityModel.h"
#include "platform/win32/AnnotatedAccessible.h"
#include "platform/win32/ExceptionBarrier.h"

#include <windows.h>

#include <memory>
#include <string_view>
#include <vector>

namespace merniks::win32 {

// What MSAA clients, screen readers among them, are told of a dialog, from the layer's model of
// its template: each control's name, role and description, and the dialog's (a frame's client has
// no name: the frame's title names the window). Each window answers WM_GETOBJECT with the system's own object
// with these put over it, which Windows 7 to 11 and Wine all ask for; dynamic annotation
// (IAccPropServices) would do the same on Windows without a window procedure, but Wine has it as
// stubs only, so nothing of it could be tested here.
class AccessibleDialog {
public:
    explicit AccessibleDialog(ExceptionBarrier& barrier) : Barrier(barrier) {}
    ~AccessibleDialog() { Detach(); }
    AccessibleDialog(const AccessibleDialog&) = delete;
    AccessibleDialog& operator=(const AccessibleDialog&) = delete;

    // The dialog's children are its template's controls, in template order.
    void Attach(HWND dialog, const DialogTemplate& dialogTemplate, DialogUse use);
    void Detach();
    // Has a reader say this at once, the focus left where it is: UI Automation's notification
    // where the system has it (Windows 10 1709 and later), otherwise a live-region change of a
    // hidden static text that holds it.
    void Announce(std::string_view text);

private:
    struct Subclassed {
        ExceptionBarrier* Barrier;
        HWND Window;
        WNDPROC Previous;
        Annotation Notes;
    };
    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    void Subclass(HWND window, Annotation notes);
    bool NotifyThroughUiAutomation(std::string_view text);

    ExceptionBarrier& Barrier;
    std::vector<std::unique_ptr<Subclassed>> Windows;
    HWND Dialog = nullptr;
    HWND LiveRegion = nullptr;
    HMODULE UiAutomation = nullptr;
};

} // namespace merniks::win32
