/*
 * Puts names, roles and descriptions from a dialog template's model over the accessible objects of
 * the live windows. Attach subclasses the dialog and its controls, and each window's notes hang on
 * it as a property, which Procedure looks up when WM_GETOBJECT asks for the client object. The
 * entries are owned by Windows, so a property has to be removed before its entry is freed.
 * Announce works apart from this, through a hidden static child, and does nothing until Attach has
 * made that child.
 */
#include "platform/win32/AccessibleDialog.h"

#include "platform/win32/WideText.h"

namespace merniks::win32 {

namespace {

constexpr wchar_t PropertyName[] = L"merniks.accessible";
// The procedure under ours, kept on the window itself: where another subclass sits over ours
// when we let go, ours stays in the chain and passes everything on.
constexpr wchar_t PreviousName[] = L"merniks.accessible.previous";

// Label, Text and Value all become static text; a Value is told apart by ValueFromText, which
// Attach sets. The 0 for an unlisted role makes get_accRole fall back to the system's.
LONG SystemRole(AccessibleRole role) {
    switch (role) {
    case AccessibleRole::PushButton:
        return ROLE_SYSTEM_PUSHBUTTON;
    case AccessibleRole::Edit:
        return ROLE_SYSTEM_TEXT;
    case AccessibleRole::CheckBox:
        return ROLE_SYSTEM_CHECKBUTTON;
    case AccessibleRole::RadioButton:
        return ROLE_SYSTEM_RADIOBUTTON;
    case AccessibleRole::GroupBox:
        return ROLE_SYSTEM_GROUPING;
    case AccessibleRole::Label:
    case AccessibleRole::Text:
    case AccessibleRole::Value:
        return ROLE_SYSTEM_STATICTEXT;
    }
    return 0;
}

// UI Automation's notification, looked up where the system has it: no import for it.
using HostProviderFromHwnd = HRESULT(WINAPI*)(HWND, IUnknown**);
using RaiseNotificationEvent = HRESULT(WINAPI*)(IUnknown*, int, int, BSTR, BSTR);
constexpr int NotificationKindActionCompleted = 2;
constexpr int NotificationProcessingImportantMostRecent = 1;

template <typename Function> Function Find(HMODULE module, const char* name) {
    return reinterpret_cast<Function>(reinterpret_cast<void (*)()>(GetProcAddress(module, name)));
}

} // namespace

void AccessibleDialog::Attach(HWND dialog, const DialogTemplate& dialogTemplate, DialogUse use) {
    Detach();
    Dialog = dialog;
    const AccessibilityModel model = BuildAccessibilityModel(dialogTemplate, use);
    Annotation own;
    own.Name = ToWide(model.Name);
    own.Unnamed = model.Name.empty(); // not the window's text: a client's caption is never shown
    own.Description = ToWide(model.Description);
    own.Role = use == DialogUse::Client ? ROLE_SYSTEM_CLIENT : ROLE_SYSTEM_DIALOG;
    Subclass(dialog, own);

    std::size_t index = 0;
    // Children and model entries are paired by position alone: the third child gets Controls[2].
    // An extra child earlier in the order would shift the later names onto the wrong controls. The
    // shorter of the two lists ends the walk.
    for (HWND child = GetWindow(dialog, GW_CHILD);
         child != nullptr && index < model.Controls.size();
         child = GetWindow(child, GW_HWNDNEXT), ++index) {
        const AccessibleControl& control = model.Controls[index];
        Annotation notes;
        notes.NameFromText = control.NamedByText;
        if (!control.NamedByText)
            notes.Name = ToWide(control.Name);
        notes.Description = ToWide(control.Description);
        notes.Role = SystemRole(control.Role);
        notes.ValueFromText = control.Role == AccessibleRole::Value;
        Subclass(child, notes);
    }
    // Last, so that the controls keep their template order.
    LiveRegion = CreateWindowExW(0, L"Static", L"", WS_CHILD | SS_LEFT, 0, 0, 0, 0, dialog, nullptr,
                                 nullptr, nullptr);
}

void AccessibleDialog::Subclass(HWND window, Annotation notes) {
    // Each on the heap, as the property holds the entry's bare address, which must stay put when
    // Windows grows.
    auto entry =
        std::make_unique<Subclassed>(Subclassed{&Barrier, window, nullptr, std::move(notes)});
    SetPropW(window, PropertyName, entry.get());
    entry->Previous = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Procedure)));
    SetPropW(window, PreviousName, reinterpret_cast<HANDLE>(entry->Previous));
    Windows.push_back(std::move(entry));
}

void AccessibleDialog::Detach() {
    for (const auto& entry : Windows) {
        if (entry->Window == nullptr || !IsWindow(entry->Window))
            continue; // gone, and let go at WM_NCDESTROY
        // Before Windows.clear() frees the entry: a Procedure still in the chain then finds null
        // here and only forwards.
        RemovePropW(entry->Window, PropertyName);
        // Out of the chain only where nothing was put over ours since.
        if (GetWindowLongPtrW(entry->Window, GWLP_WNDPROC) ==
            reinterpret_cast<LONG_PTR>(&Procedure)) {
            SetWindowLongPtrW(entry->Window, GWLP_WNDPROC,
                              reinterpret_cast<LONG_PTR>(entry->Previous));
            RemovePropW(entry->Window, PreviousName);
        }
    }
    Windows.clear();
    if (LiveRegion != nullptr && IsWindow(LiveRegion))
        DestroyWindow(LiveRegion);
    LiveRegion = nullptr;
    Dialog = nullptr;
    if (UiAutomation != nullptr)
        FreeLibrary(UiAutomation);
    UiAutomation = nullptr;
}

LRESULT CALLBACK AccessibleDialog::Procedure(HWND window, UINT message, WPARAM wParam,
                                             LPARAM lParam) {
    const auto previous = reinterpret_cast<WNDPROC>(GetPropW(window, PreviousName));
    if (previous == nullptr)
        return DefWindowProcW(window, message, wParam, lParam);
    // Null once Detach has run while another subclass kept us in the chain; previous is still
    // known then.
    auto* entry = static_cast<Subclassed*>(GetPropW(window, PropertyName));
    // The last message a window gets. Both properties go, so previous was read beforehand, and the
    // cleared Window tells Detach to skip the entry, which stays in Windows until then.
    if (message == WM_NCDESTROY) {
        if (GetWindowLongPtrW(window, GWLP_WNDPROC) == reinterpret_cast<LONG_PTR>(&Procedure))
            SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(previous));
        RemovePropW(window, PropertyName);
        RemovePropW(window, PreviousName);
        if (entry != nullptr)
            entry->Window = nullptr;
        return CallWindowProcW(previous, window, message, wParam, lParam);
    }
    // The object id is 32 bits wide and negative, so the cast compares the low half of a 64-bit
    // lParam, however its high half was filled. Other object ids go to the previous procedure.
    if (entry != nullptr && message == WM_GETOBJECT && static_cast<LONG>(lParam) == OBJID_CLIENT)
        return entry->Barrier->Run(
            LRESULT{0}, [&] { return AnnotatedClientObject(window, wParam, entry->Notes); });
    return CallWindowProcW(previous, window, message, wParam, lParam);
}

void AccessibleDialog::Announce(std::string_view text) {
    if (LiveRegion == nullptr || text.empty())
        return;
    // Set before the event is raised, since a reader that gets the live-region event reads the
    // text from this window.
    SetWindowTextW(LiveRegion, ToWide(text).c_str());
    if (!NotifyThroughUiAutomation(text))
        NotifyWinEvent(EVENT_OBJECT_LIVEREGIONCHANGED, LiveRegion, OBJID_CLIENT, CHILDID_SELF);
}

bool AccessibleDialog::NotifyThroughUiAutomation(std::string_view text) {
    if (UiAutomation == nullptr)
        UiAutomation = LoadLibraryW(L"uiautomationcore.dll");
    if (UiAutomation == nullptr)
        return false;
    const auto hostProvider = Find<HostProviderFromHwnd>(UiAutomation, "UiaHostProviderFromHwnd");
    const auto raise = Find<RaiseNotificationEvent>(UiAutomation, "UiaRaiseNotificationEvent");
    IUnknown* provider = nullptr;
    // Both pointers are tested before hostProvider is called; a failure here returns false, and
    // Announce falls back to the live-region event.
    if (hostProvider == nullptr || raise == nullptr || FAILED(hostProvider(Dialog, &provider)) ||
        provider == nullptr)
        return false;
    const std::wstring wide = ToWide(text);
    BSTR said = SysAllocStringLen(wide.data(), static_cast<UINT>(wide.size()));
    BSTR activity = SysAllocString(L"merniks.announcement");
    const HRESULT raised = raise(provider, NotificationKindActionCompleted,
                                 NotificationProcessingImportantMostRecent, said, activity);
    // Both strings remain ours after the call, and the provider's reference is ours to drop
    // whether or not the notification succeeded.
    SysFreeString(said);
    SysFreeString(activity);
    provider->Release();
    return SUCCEEDED(raised);
}

} // namespace merniks::win32
