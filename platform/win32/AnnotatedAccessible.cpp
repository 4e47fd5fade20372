/*
 * Wraps the system's accessible object for a window so that a few answers come from an Annotation
 * and the rest from the system. AnnotatedClientObject makes the system's object, hands its
 * reference to an AnnotatedAccessible and turns that into the result for WM_GETOBJECT. The wrapper
 * answers name, value, description and role itself where the question is about the window and the
 * notes have something to say; otherwise it passes the call on. Reference counting decides its
 * lifetime, so it can outlive the annotation it was given and works from its own copy.
 */
#include "platform/win32/AnnotatedAccessible.h"

#include "platform/win32/WindowTexts.h"

#include <new>

namespace merniks::win32 {

namespace {

// Child ids other than CHILDID_SELF name parts inside the window, for which the notes hold
// nothing; those questions go to the system's object.
bool IsSelf(const VARIANT& child) {
    return child.vt == VT_I4 && child.lVal == CHILDID_SELF;
}

// The text is read at the time of the question, so later changes are seen. "&Save && Exit" comes
// out as "Save & Exit"; a lone '&' at the very end has nothing to mark and is kept.
std::wstring TextWithoutMnemonics(HWND window) {
    const std::wstring text = TextOf(window);
    std::wstring shown;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == L'&' && i + 1 < text.size())
            ++i; // "&&" shows one '&', "&x" an underlined x
        shown += text[i];
    }
    return shown;
}

// The caller owns the string and frees it with SysFreeString. Empty text gives an empty string and
// S_OK, not null; a null from SysAllocStringLen is taken as memory run out.
HRESULT Answer(const std::wstring& text, BSTR* result) {
    if (result == nullptr)
        return E_INVALIDARG;
    *result = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
    return *result != nullptr ? S_OK : E_OUTOFMEMORY;
}

class AnnotatedAccessible final : public IAccessible {
public:
    // Takes over the caller's reference to system without an AddRef; the destructor releases it.
    AnnotatedAccessible(IAccessible* system, HWND window, const Annotation& annotation)
        : System(system), Window(window), Notes(annotation) {}

    // IUnknown: what the system's object offers besides (its window, its children as an
    // enumeration) comes from it.
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
        if (object == nullptr)
            return E_POINTER;
        // These three must give the wrapper: a client that got the system's IAccessible from here
        // would miss the notes.
        if (iid == IID_IUnknown || iid == IID_IDispatch || iid == __uuidof(IAccessible)) {
            *object = static_cast<IAccessible*>(this);
            AddRef();
            return S_OK;
        }
        return System->QueryInterface(iid, object);
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(++References); }
    ULONG STDMETHODCALLTYPE Release() override {
        const LONG left = --References;
        if (left == 0)
            delete this;
        return static_cast<ULONG>(left);
    }

    // IDispatch
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
        return System->GetTypeInfoCount(count);
    }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT index, LCID locale, ITypeInfo** info) override {
        return System->GetTypeInfo(index, locale, info);
    }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID iid, LPOLESTR* names, UINT count, LCID locale,
                                            DISPID* ids) override {
        return System->GetIDsOfNames(iid, names, count, locale, ids);
    }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID iid, LCID locale, WORD flags,
                                     DISPPARAMS* params, VARIANT* result, EXCEPINFO* exception,
                                     UINT* argument) override {
        return System->Invoke(id, iid, locale, flags, params, result, exception, argument);
    }

    // IAccessible: the annotated answers for the window itself.
    HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override {
        // The order matters: live text comes before the fixed name, the fixed name before Unnamed,
        // and with none of them the system's own answer stands.
        if (IsSelf(child) && Notes.NameFromText)
            return Answer(TextWithoutMnemonics(Window), name);
        if (IsSelf(child) && !Notes.Name.empty())
            return Answer(Notes.Name, name);
        // S_FALSE with a null string is MSAA's way to say that there is no name; passing the call
        // on could let the window's caption out as one.
        if (IsSelf(child) && Notes.Unnamed && name != nullptr) {
            *name = nullptr;
            return S_FALSE;
        }
        return System->get_accName(child, name);
    }
    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override {
        if (IsSelf(child) && Notes.ValueFromText)
            return Answer(TextWithoutMnemonics(Window), value);
        return System->get_accValue(child, value);
    }
    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* description) override {
        if (IsSelf(child) && !Notes.Description.empty())
            return Answer(Notes.Description, description);
        return System->get_accDescription(child, description);
    }
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override {
        // 0 is no MSAA role, so it can stand for "not annotated".
        if (IsSelf(child) && Notes.Role != 0 && role != nullptr) {
            role->vt = VT_I4;
            role->lVal = Notes.Role;
            return S_OK;
        }
        return System->get_accRole(child, role);
    }

    // The rest is the system's.
    HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override {
        return System->get_accParent(parent);
    }
    HRESULT STDMETHODCALLTYPE get_accChildCount(LONG* count) override {
        return System->get_accChildCount(count);
    }
    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** object) override {
        return System->get_accChild(child, object);
    }
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override {
        return System->get_accState(child, state);
    }
    HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* help) override {
        return System->get_accHelp(child, help);
    }
    HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT child, LONG* topic) override {
        return System->get_accHelpTopic(file, child, topic);
    }
    HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) override {
        return System->get_accKeyboardShortcut(child, shortcut);
    }
    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* child) override {
        return System->get_accFocus(child);
    }
    HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* children) override {
        return System->get_accSelection(children);
    }
    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override {
        return System->get_accDefaultAction(child, action);
    }
    HRESULT STDMETHODCALLTYPE accSelect(LONG flags, VARIANT child) override {
        return System->accSelect(flags, child);
    }
    HRESULT STDMETHODCALLTYPE accLocation(LONG* left, LONG* top, LONG* width, LONG* height,
                                          VARIANT child) override {
        return System->accLocation(left, top, width, height, child);
    }
    HRESULT STDMETHODCALLTYPE accNavigate(LONG direction, VARIANT start, VARIANT* end) override {
        return System->accNavigate(direction, start, end);
    }
    HRESULT STDMETHODCALLTYPE accHitTest(LONG x, LONG y, VARIANT* child) override {
        return System->accHitTest(x, y, child);
    }
    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override {
        return System->accDoDefaultAction(child);
    }
    // Goes to the system's object alone; Notes is not changed, so an annotated name still comes
    // back from get_accName.
    HRESULT STDMETHODCALLTYPE put_accName(VARIANT child, BSTR name) override {
        return System->put_accName(child, name);
    }
    HRESULT STDMETHODCALLTYPE put_accValue(VARIANT child, BSTR value) override {
        return System->put_accValue(child, value);
    }

private:
    // Private, so that the object ends through Release; it cannot be put on the stack or deleted
    // from outside.
    ~AnnotatedAccessible() { System->Release(); }

    IAccessible* System;
    HWND Window;
    Annotation Notes;
    LONG References = 1;
};

} // namespace

// 0 as the answer to WM_GETOBJECT means that no object is offered; it is returned when either
// object cannot be made.
LRESULT AnnotatedClientObject(HWND window, WPARAM wParam, const Annotation& annotation) {
    IAccessible* system = nullptr;
    // __uuidof: the IID_IAccessible the link finds is liboleacc's import thunk for the DLL's
    // data, not the GUID (the system's object answered E_NOINTERFACE to it).
    if (FAILED(CreateStdAccessibleObject(window, OBJID_CLIENT, __uuidof(IAccessible),
                                         reinterpret_cast<void**>(&system))) ||
        system == nullptr)
        return 0;
    auto* annotated = new (std::nothrow) AnnotatedAccessible(system, window, annotation);
    if (annotated == nullptr) {
        system->Release();
        return 0;
    }
    // A successful call takes its own reference for the client, so the Release below only gives up
    // the creator's. Were it to fail, that Release would take the count from 1 to 0 and delete the
    // wrapper, which releases the system's object.
    const LRESULT result = LresultFromObject(__uuidof(IAccessible), wParam, annotated);
    annotated->Release();
    return result;
}

} // namespace merniks::win32
