/*
 * Drives the program from a second thread by window messages. RunWithRobot creates a hidden window
 * on the program's thread and hands the program and the script to RunOnDriverThread, where a
 * Win32Robot plays the script. Questions go through Call, which sends a job to the hidden window
 * and waits for its result; most input is posted, so it lines up behind what the queue already
 * holds. Numbered marks posted to the same window show, through the shared Channel, how far the
 * program has got. The frame, the form and the modal box are looked up anew by thread and class,
 * not stored.
 */
#include "platform/robot/DriverThread.h"
#include "platform/robot/RobotBase.h"

#include "platform/ResourceTypes.h"
#include "platform/win32/ControlKinds.h"
#include "platform/win32/ResultTips.h"
#include "platform/win32/WideText.h"
#include "platform/win32/WindowClasses.h"
#include "platform/win32/WindowTexts.h"
#include "platform/win32/robot/OtherProgramWindow.h"

#include <windows.h>

#include <commctrl.h>
#include <imm.h>
#include <oleacc.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <cwctype>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>

namespace merniks {

namespace {

using namespace std::chrono_literals;
using win32::IsPushButton;
using win32::ToUtf8;
using win32::ToWide;

// The defaults stand where the window gives no accessible object, or gives one without a name or a
// numeric role.
struct ReaderView {
    ReaderRole Role = ReaderRole::Other;
    std::wstring Name;
};

// A role not listed becomes Other, so a lookup for one of the named kinds passes such a window by.
ReaderRole ReaderRoleOf(LONG role) {
    switch (role) {
    case ROLE_SYSTEM_PUSHBUTTON:
        return ReaderRole::PushButton;
    case ROLE_SYSTEM_CHECKBUTTON:
        return ReaderRole::CheckBox;
    case ROLE_SYSTEM_RADIOBUTTON:
        return ReaderRole::RadioButton;
    case ROLE_SYSTEM_TEXT:
        return ReaderRole::Edit;
    case ROLE_SYSTEM_STATICTEXT:
        return ReaderRole::StaticText;
    case ROLE_SYSTEM_GROUPING:
        return ReaderRole::GroupBox;
    default:
        return ReaderRole::Other;
    }
}

// The role and name the window's accessible object gives a screen reader.
ReaderView AskReader(HWND window) {
    ReaderView view;
    IAccessible* object = nullptr;
    if (FAILED(AccessibleObjectFromWindow(window, OBJID_CLIENT, __uuidof(IAccessible),
                                          reinterpret_cast<void**>(&object))) ||
        object == nullptr)
        return view;
    // CHILDID_SELF asks about the object itself and not about one of the elements inside it.
    VARIANT self{};
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    BSTR name = nullptr;
    if (SUCCEEDED(object->get_accName(self, &name)) && name != nullptr)
        view.Name = name;
    // SysFreeString accepts null, so this line serves the case without a name too.
    SysFreeString(name);
    VARIANT role{};
    // A role may also come as a string, which is not mapped; VariantClear below frees it in that
    // case.
    if (SUCCEEDED(object->get_accRole(self, &role)) && role.vt == VT_I4)
        view.Role = ReaderRoleOf(role.lVal);
    VariantClear(&role);
    object->Release();
    return view;
}

// Messages of the robot's own window on the program's thread.
constexpr UINT RunCall = WM_APP + 100;      // lParam: a Job to run
constexpr UINT MarkDone = WM_APP + 101;     // wParam: the number of the mark
constexpr UINT SetModifiers = WM_APP + 102; // wParam: Modifier bits held down from now on

// Bits to be combined in the wParam of SetModifiers: Ctrl with Shift is 2 | 1 = 3.
enum Modifier : WPARAM {
    NoModifier = 0,
    ShiftDown = 1,
    ControlDown = 2,
    AltDown = 4,
    SuperDown = 8
};

// One piece of work for the program's thread. The RunCall message carries a pointer to a
// heap-allocated shared_ptr to it.
struct Job {
    std::function<void()> Run;
};

// What the robot's window shares with the driving thread.
struct Channel {
    std::atomic<WPARAM> LastMark{0};
    // Whether the program's queue held no posted message when it reached the last mark.
    std::atomic<bool> IdleAtLastMark{false};
    // The windows of the program's thread the focus went to while noted; that thread's alone.
    std::vector<HWND> FocusTaken;
};

// Rewrites the keyboard state of the calling thread, the one GetKeyState reads there, so it has to
// run on the program's thread. The modifiers listed are all written each time: 3 sets Shift and
// Ctrl down and Alt and Win up, and NoModifier releases whatever an earlier message held. Other
// keys keep their state.
void HoldModifiers(WPARAM modifiers) {
    BYTE keys[256];
    GetKeyboardState(keys);
    // The high bit of a key's byte means that it is down.
    const auto set = [&](int key, bool down) { keys[key] = down ? 0x80 : 0; };
    set(VK_SHIFT, (modifiers & ShiftDown) != 0);
    set(VK_LSHIFT, (modifiers & ShiftDown) != 0);
    set(VK_CONTROL, (modifiers & ControlDown) != 0);
    set(VK_LCONTROL, (modifiers & ControlDown) != 0);
    set(VK_MENU, (modifiers & AltDown) != 0);
    set(VK_LMENU, (modifiers & AltDown) != 0);
    set(VK_LWIN, (modifiers & SuperDown) != 0);
    SetKeyboardState(keys);
}

// Whether the program's queue holds no posted message but a quit. Asked while a posted message
// is dispatched, so never halfway through a handler: what the handlers before it posted in turn
// is in the queue by then.
bool NothingQueued() {
    // The high word tells what is in the queue now. The low word tells only what was added since
    // the last look, and would miss a message that was already waiting.
    if (HIWORD(GetQueueStatus(QS_POSTMESSAGE | QS_ALLPOSTMESSAGE)) == 0)
        return true;
    // A quit comes out only once no other posted message waits: then it is all there is. It
    // counts as idle, or the next mark would always be queued before it and keep it waiting.
    MSG next{};
    // The quit is only looked at and stays in the queue, for the program's own loop has to receive
    // it.
    return PeekMessageW(&next, nullptr, 0, 0, PM_NOREMOVE | PM_NOYIELD | PM_QS_POSTMESSAGE) &&
           next.message == WM_QUIT;
}

LRESULT CALLBACK RobotWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // Null while the window is being created, as RunWithRobot stores the channel only after
    // CreateWindowExW has returned.
    auto* channel = reinterpret_cast<Channel*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    switch (message) {
    case RunCall: {
        // Takes over the holder that Call or PostCall allocated and frees it after the run. The
        // job itself may live longer, since a waiting Call has its own shared_ptr to it.
        std::unique_ptr<std::shared_ptr<Job>> job(reinterpret_cast<std::shared_ptr<Job>*>(lParam));
        (*job)->Run();
        return 0;
    }
    case MarkDone:
        if (channel != nullptr) {
            // Stored before the mark's number: a driving thread that sees the number then reads
            // the idle state taken at that mark or a later one, never an older one.
            channel->IdleAtLastMark = NothingQueued();
            channel->LastMark = wParam;
        }
        return 0;
    case SetModifiers:
        HoldModifiers(wParam);
        return 0;
    default:
        return DefWindowProcW(window, message, wParam, lParam);
    }
}

constexpr wchar_t RobotClass[] = L"MerniksRobot";

// The robot's window on this thread, whose channel the focus hook writes to.
HWND RobotWindowOfThisThread() {
    // Stays null when this thread has no robot window; the hook then notes nothing.
    HWND found = nullptr;
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND window, LPARAM param) -> BOOL {
            if (win32::ClassOf(window) != RobotClass)
                return TRUE;
            *reinterpret_cast<HWND*>(param) = window;
            // Ends the enumeration at the first match.
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&found));
    return found;
}

// Sees every focus change of the program's thread, as a screen reader hears one.
LRESULT CALLBACK NoteFocusTaken(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HC_ACTION) {
        // This hook sees sent messages before the window's own procedure does. WM_SETFOCUS is
        // sent, not posted, so it comes by here, and the windows are noted in the order they were
        // given the focus.
        const auto* sent = reinterpret_cast<const CWPSTRUCT*>(lParam);
        if (sent->message == WM_SETFOCUS)
            if (HWND robot = RobotWindowOfThisThread())
                if (auto* channel =
                        reinterpret_cast<Channel*>(GetWindowLongPtrW(robot, GWLP_USERDATA)))
                    channel->FocusTaken.push_back(sent->hwnd);
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

// Everything below that touches windows runs on the program's thread, through Call.

using win32::ClassOf;
using win32::TextOf;

// A snapshot taken by FindWindows; either handle may be null.
struct ThreadWindows {
    HWND Frame = nullptr;
    HWND Modal = nullptr;
};

// Only top-level windows are enumerated, so the form, a child of the frame with the same class as
// a modal box, is not mistaken for one. The first visible frame is kept, while a later dialog
// replaces an earlier one. A dialog has to be enabled as well: one that has opened a modal box of
// its own is disabled meanwhile, and the box that takes the input is the one wanted.
ThreadWindows FindWindows(DWORD thread) {
    ThreadWindows found;
    EnumThreadWindows(
        thread,
        [](HWND window, LPARAM param) -> BOOL {
            auto& result = *reinterpret_cast<ThreadWindows*>(param);
            if (!IsWindowVisible(window))
                return TRUE;
            const std::wstring name = ClassOf(window);
            if (name == win32::FrameClass && result.Frame == nullptr)
                result.Frame = window;
            else if (name == win32::DialogClass && IsWindowEnabled(window))
                result.Modal = window;
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&found));
    return found;
}

// Null as long as the form is missing or hidden. IsRunning and WaitForMainWindow rest on this: a
// frame without a visible form does not count yet.
HWND FormOf(HWND frame) {
    if (frame == nullptr)
        return nullptr;
    HWND form = FindWindowExW(frame, nullptr, win32::DialogClass, nullptr);
    return form != nullptr && IsWindowVisible(form) ? form : nullptr;
}

// Lets a script name a button by its plain label: "&Yes" is compared as "Yes".
std::wstring WithoutMnemonic(std::wstring text) {
    std::erase(text, L'&');
    return text;
}

// Builds the description from the box's visible direct children, in z-order. The captions of push
// buttons keep their ampersands, and the texts of the labels are joined by line breaks, so "A" and
// "B" give "A\nB". No box gives no description.
std::optional<ModalBox> Describe(HWND modal) {
    if (modal == nullptr)
        return std::nullopt;
    ModalBox box;
    box.Caption = ToUtf8(TextOf(modal));
    std::wstring texts;
    bool first = true;
    for (HWND child = GetWindow(modal, GW_CHILD); child != nullptr;
         child = GetWindow(child, GW_HWNDNEXT)) {
        if (!IsWindowVisible(child))
            continue;
        const std::wstring name = ClassOf(child);
        if (IsPushButton(child)) {
            box.Buttons.push_back(ToUtf8(TextOf(child)));
        } else if (name == L"Static") {
            // The type of a static control is a number in the low style bits, not a flag: SS_ICON
            // is 3, which shares its bits with SS_CENTER, 1, and SS_RIGHT, 2. Hence the mask and
            // the comparison. An icon control adds no line to the text, and counts only if it
            // holds an image.
            if ((GetWindowLongW(child, GWL_STYLE) & SS_TYPEMASK) == SS_ICON) {
                box.HasIcon = box.HasIcon || SendMessageW(child, STM_GETICON, 0, 0) != 0;
                continue;
            }
            texts += (first ? L"" : L"\n") + TextOf(child);
            first = false;
        }
    }
    box.Text = ToUtf8(texts);
    return box;
}

// Client is in the client coordinates of Window, the form in which mouse button messages carry a
// point.
struct ClickPoint {
    HWND Window;
    POINT Client;
};

// The window a click at the middle of the control reaches: the topmost visible, enabled sibling
// there that does not let the mouse through (group boxes and plain labels answer the hit test
// with HTTRANSPARENT), or else the parent.
ClickPoint WhereClickLands(HWND control) {
    RECT area{};
    GetClientRect(control, &area);
    // A control of 80 by 24 pixels gives 40, 12, which is then turned into screen coordinates to
    // compare it with the siblings' rectangles.
    POINT point{area.right / 2, area.bottom / 2};
    ClientToScreen(control, &point);
    HWND parent = GetParent(control);
    HWND target = parent != nullptr ? parent : control;
    // GW_CHILD gives the topmost child and GW_HWNDNEXT goes downwards, so the first window that
    // passes the tests is the one a user would hit. A disabled control is passed over, and a click
    // on it lands on what lies beneath.
    for (HWND child = parent != nullptr ? GetWindow(parent, GW_CHILD) : nullptr; child != nullptr;
         child = GetWindow(child, GW_HWNDNEXT)) {
        RECT rect{};
        if (!IsWindowVisible(child) || !IsWindowEnabled(child) || !GetWindowRect(child, &rect) ||
            !PtInRect(&rect, point))
            continue;
        // The hit test takes screen coordinates, so the point is converted for the target only
        // after the search.
        if (SendMessageW(child, WM_NCHITTEST, 0, MAKELPARAM(point.x, point.y)) != HTTRANSPARENT) {
            target = child;
            break;
        }
    }
    ScreenToClient(target, &point);
    return {target, point};
}

// Only direct children are searched, and the first match wins. The wanted text is compared as it
// is, so it must come without an ampersand.
HWND FindButton(HWND modal, const std::wstring& text) {
    for (HWND child = GetWindow(modal, GW_CHILD); child != nullptr;
         child = GetWindow(child, GW_HWNDNEXT))
        if (IsPushButton(child) && IsWindowVisible(child) && WithoutMnemonic(TextOf(child)) == text)
            return child;
    return nullptr;
}

// Packs what a keyboard message says about the key: a repeat count of 1, the scan code from bit
// 16, the extended flag in bit 24, Alt held in bit 29, and for a release bits 30 and 31, for a key
// that was down and is going up. Left, with scan code 0x4B, gives 0x014B0001 when pressed and
// 0xC14B0001 when released.
LPARAM KeyLParam(UINT key, bool up, bool alt) {
    const UINT scan = MapVirtualKeyW(key, MAPVK_VK_TO_VSC);
    LPARAM value = 1 | (static_cast<LPARAM>(scan & 0xFF) << 16);
    // The extended flag tells the separate arrow, Home and End keys from those on the numeric pad,
    // with which they share scan codes.
    switch (key) {
    case VK_LEFT:
    case VK_RIGHT:
    case VK_UP:
    case VK_DOWN:
    case VK_HOME:
    case VK_END:
        value |= LPARAM{1} << 24;
        break;
    default:
        break;
    }
    if (alt)
        value |= LPARAM{1} << 29;
    if (up)
        value |= (LPARAM{1} << 30) | (LPARAM{1} << 31);
    return value;
}

// Tab and BackTab share one virtual key; PressKey tells them apart by holding Shift for the
// second.
UINT VirtualKey(Key key) {
    switch (key) {
    case Key::Tab:
    case Key::BackTab:
        return VK_TAB;
    case Key::Left:
        return VK_LEFT;
    case Key::Right:
        return VK_RIGHT;
    case Key::Up:
        return VK_UP;
    case Key::Down:
        return VK_DOWN;
    case Key::Enter:
        return VK_RETURN;
    case Key::Escape:
        return VK_ESCAPE;
    case Key::Space:
        return VK_SPACE;
    case Key::Backspace:
        return VK_BACK;
    case Key::Home:
        return VK_HOME;
    case Key::End:
        return VK_END;
    case Key::F10:
        return VK_F10;
    case Key::Alt:
        return VK_MENU;
    }
    return 0;
}

// The edit shows all of its text: its first character is not scrolled out at the left, and its
// last one ends inside the client area.
bool EditShowsAllItsText(HWND edit) {
    const std::wstring text = TextOf(edit);
    if (text.empty())
        return true;
    // A last character outside the basic plane takes two units, and its position and width have to
    // be taken from the first of them: with 5 units ending in a pair, last is 3, not 4.
    const bool pair = text.size() > 1 && IS_SURROGATE_PAIR(text[text.size() - 2], text.back());
    const std::size_t last = text.size() - (pair ? 2 : 1);
    const LRESULT first = SendMessageW(edit, EM_POSFROMCHAR, 0, 0);
    const LRESULT lastAt = SendMessageW(edit, EM_POSFROMCHAR, last, 0);
    // The control answers -1 for a character it has no position for, which counts as not shown.
    if (first == -1 || lastAt == -1)
        return false;
    SIZE size{};
    HDC context = GetDC(edit);
    // A new device context has the system font selected, so the edit's own font goes in for the
    // measuring, and the old one comes back before the context is released.
    const HGDIOBJ old =
        SelectObject(context, reinterpret_cast<HGDIOBJ>(SendMessageW(edit, WM_GETFONT, 0, 0)));
    GetTextExtentPoint32W(context, text.data() + last, static_cast<int>(text.size() - last), &size);
    SelectObject(context, old);
    ReleaseDC(edit, context);
    RECT client{};
    GetClientRect(edit, &client);
    // The position packs two signed 16-bit coordinates. Text scrolled out at the left has a
    // negative x, 0xFFF6 for -10, which the cast to short keeps negative. On the right, a last
    // character at 90 and 8 wide ends at 98 and fits a client width of 100.
    return static_cast<short>(LOWORD(first)) >= client.left &&
           static_cast<short>(LOWORD(lastAt)) + size.cx <= client.right;
}

// Used on the driving thread. Within one Call no other handler of the program runs unless the job
// itself sets one off, so what a job reads there belongs to one moment; between two Calls the
// program may move on, and a window found by the first may be gone by the second.
class Win32Robot final : public RobotBase {
public:
    Win32Robot(HWND robotWindow, DWORD programThread, Channel& channel, const RobotFailure& failure,
               const std::atomic<bool>& programDone)
        : RobotBase(failure, programDone), RobotWindow(robotWindow), ProgramThread(programThread),
          Lane(channel) {}

    UINT StepLimitMs() const {
        return static_cast<UINT>(std::chrono::milliseconds(StepLimit).count());
    }

    // Runs f on the program's thread and returns its result.
    template <class F> auto Call(F f) -> std::invoke_result_t<F> {
        using R = std::invoke_result_t<F>;
        // Shared with the job and not kept on this stack, as a job reached after the time limit
        // still writes its result. A void call gets an int that nobody reads, because there is no
        // void object to allocate.
        auto result = std::make_shared<std::conditional_t<std::is_void_v<R>, int, R>>();
        auto job = std::make_shared<Job>();
        job->Run = [f, result]() mutable {
            if constexpr (std::is_void_v<R>)
                f();
            else
                *result = f();
        };
        // A message can carry only a plain pointer, so the shared_ptr itself goes on the heap.
        // RobotWindowProc deletes it.
        auto* holder = new std::shared_ptr<Job>(job);
        DWORD_PTR answer = 0;
        // A sent message is handled ahead of the posted ones still waiting, so a job may run
        // before input posted earlier has been dealt with. The program gets to it whenever its
        // thread looks for messages, also inside the loop of a modal box.
        if (SendMessageTimeoutW(RobotWindow, RunCall, 0, reinterpret_cast<LPARAM>(holder),
                                SMTO_NORMAL, StepLimitMs(), &answer) == 0) {
            // Left to the program, should it ever get to it.
            Fail("the program did not answer within the time limit");
            // Where Fail returns, the caller gets an empty value: a null handle, false, an empty
            // string.
            if constexpr (!std::is_void_v<R>)
                return R{};
            else
                return;
        }
        if constexpr (!std::is_void_v<R>)
            return *result;
    }

    // The window handle serves as the box's identity; with no box open it is the null handle's
    // value.
    ModalIdentity OpenModal() override {
        return reinterpret_cast<ModalIdentity>(Call([this] { return Windows().Modal; }));
    }
    // Goes to the same queue as the posted input, so it is reached after everything posted before
    // it. RobotWindowProc then stores the number for LastMarkPassed.
    void PostMark(std::uint64_t mark) override {
        PostMessageW(RobotWindow, MarkDone, static_cast<WPARAM>(mark), 0);
    }
    std::uint64_t LastMarkPassed() override { return Lane.LastMark; }
    bool IdleAtLastMark(int /*round*/) override { return Lane.IdleAtLastMark; }
    bool HasControl(int id) override {
        return Call([this, id] { return FindControl(id); }) != nullptr;
    }

    ThreadWindows Windows() const { return FindWindows(ProgramThread); }
    HWND Frame() const { return Windows().Frame; }
    HWND Form() const { return FormOf(Frame()); }
    // An open modal box takes the form's place: as long as it is there, control ids are looked up
    // in the box alone, and those of the form are not found.
    HWND ActiveWindow() const {
        const ThreadWindows windows = Windows();
        return windows.Modal != nullptr ? windows.Modal : FormOf(windows.Frame);
    }
    HWND FindControl(int id) const {
        HWND window = ActiveWindow();
        return window != nullptr ? GetDlgItem(window, id) : nullptr;
    }
    // Where the thread reports no focus, keys go to the modal box or the form itself.
    HWND FocusWindow() const {
        GUITHREADINFO info{};
        info.cbSize = sizeof info;
        if (GetGUIThreadInfo(ProgramThread, &info) && info.hwndFocus != nullptr)
            return info.hwndFocus;
        return ActiveWindow();
    }

    // Reports a missing control through NoControl; the callers test for null all the same before
    // they use the handle.
    HWND Control(int id) {
        const HWND control = Call([this, id] { return FindControl(id); });
        if (control == nullptr)
            NoControl(id);
        return control;
    }

    // The modifiers are posted around the key, so they change in the queue's order and hold
    // exactly while the key is handled. Ctrl+V queues SetModifiers 2, key down, key up,
    // SetModifiers 0. Sent instead of posted, the release would overtake the key.
    void PostKey(HWND target, UINT key, WPARAM modifiers) {
        const bool alt = (modifiers & AltDown) != 0;
        // F10 and Alt itself are system keys: the menu bar is entered on their release.
        const bool system = alt || key == VK_F10;
        PostMessageW(RobotWindow, SetModifiers, modifiers, 0);
        PostMessageW(target, system ? WM_SYSKEYDOWN : WM_KEYDOWN, key, KeyLParam(key, false, alt));
        PostMessageW(target, system ? WM_SYSKEYUP : WM_KEYUP, key, KeyLParam(key, true, alt));
        PostMessageW(RobotWindow, SetModifiers, NoModifier, 0);
    }

    // A press and a release at the middle of the control, sent where a mouse would send them.
    void PostClick(HWND control) {
        // The target is settled before anything is posted, because both messages carry coordinates
        // relative to the window that receives them.
        const auto [target, point] = Call([control] { return WhereClickLands(control); });
        const LPARAM where = MAKELPARAM(point.x, point.y);
        PostMessageW(target, WM_LBUTTONDOWN, MK_LBUTTON, where);
        PostMessageW(target, WM_LBUTTONUP, 0, where);
    }

    bool IsRunning() override {
        return Call([this] { return Form() != nullptr; });
    }

    std::string WindowTitle() override {
        return Call([this] {
            HWND frame = Frame();
            return frame != nullptr ? ToUtf8(TextOf(frame)) : std::string();
        });
    }

    std::vector<std::string> MenuItems() override {
        return Call([this] {
            std::vector<std::string> items;
            HMENU menu = Frame() != nullptr ? GetMenu(Frame()) : nullptr;
            const int count = menu != nullptr ? GetMenuItemCount(menu) : 0;
            for (int i = 0; i < count; ++i) {
                // Room for 127 characters and the closing null; a longer label is cut.
                wchar_t text[128] = {};
                GetMenuStringW(menu, static_cast<UINT>(i), text, 128, MF_BYPOSITION);
                items.push_back(ToUtf8(text));
            }
            return items;
        });
    }

    Size OuterSize() override {
        return Call([this] {
            RECT outer{};
            if (HWND frame = Frame(); frame != nullptr && GetWindowRect(frame, &outer))
                return Size{outer.right - outer.left, outer.bottom - outer.top};
            return Size{0, 0};
        });
    }

    bool HasMinimizeBox() override { return HasStyle(WS_MINIMIZEBOX); }
    bool HasMaximizeBox() override { return HasStyle(WS_MAXIMIZEBOX); }

    bool HasIcon() override {
        return Call([this] {
            HWND frame = Frame();
            // WM_GETICON gives the icon stored by WM_SETICON and zero where none was, even if the
            // window class has an icon.
            return frame != nullptr && SendMessageW(frame, WM_GETICON, ICON_BIG, 0) != 0;
        });
    }

    void Resize(Size outer) override {
        Act([&] {
            // Posted, so the resize keeps its place behind earlier input and ahead of a mark
            // posted after it.
            PostCall([this, outer] {
                if (HWND frame = Frame())
                    SetWindowPos(frame, nullptr, 0, 0, outer.Width, outer.Height,
                                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
            });
        });
    }

    Size FormSize() override {
        return Call([this] {
            RECT rect{};
            if (HWND form = Form(); form != nullptr && GetWindowRect(form, &rect))
                return Size{rect.right - rect.left, rect.bottom - rect.top};
            return Size{0, 0};
        });
    }

    bool FormHasCaption() override {
        return Call([this] {
            HWND form = Form();
            // WS_CAPTION is two bits, WS_BORDER and WS_DLGFRAME. Testing for either one would take
            // a form with only a thin border for one with a caption.
            return form != nullptr && (GetWindowLongW(form, GWL_STYLE) & WS_CAPTION) == WS_CAPTION;
        });
    }

    Size FrameClientSize() override {
        return Call([this] {
            RECT rect{};
            // A client rectangle starts at 0, 0, so its right and bottom are the width and height.
            if (HWND frame = Frame(); frame != nullptr && GetClientRect(frame, &rect))
                return Size{rect.right, rect.bottom};
            return Size{0, 0};
        });
    }

    Rect FormClientArea() override {
        return Call([this] {
            HWND frame = Frame();
            HWND form = Form();
            RECT rect{};
            if (frame == nullptr || form == nullptr || !GetClientRect(form, &rect))
                return Rect{0, 0, 0, 0};
            // Takes the rectangle as two points and moves both corners into the frame's client
            // coordinates.
            MapWindowPoints(form, frame, reinterpret_cast<POINT*>(&rect), 2);
            return Rect{rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top};
        });
    }

    void ClickMenuItem(int index) override {
        const RECT item = Call([this, index] {
            RECT rect{};
            HWND frame = Frame();
            HMENU menu = frame != nullptr ? GetMenu(frame) : nullptr;
            // A missing frame or menu, an index out of range and a failed query all end in an
            // empty rectangle, which the width test below turns into one message. An item from 8
            // to 60 across and 30 to 50 down is clicked at 34, 40.
            if (menu == nullptr || index < 0 || index >= GetMenuItemCount(menu) ||
                !GetMenuItemRect(frame, menu, static_cast<UINT>(index), &rect))
                return RECT{};
            return rect;
        });
        if (item.right <= item.left) {
            Fail("no menu item " + std::to_string(index));
            return;
        }
        // A press and a release on the item, in screen points, as the menu bar takes them.
        const LPARAM point = MAKELPARAM((item.left + item.right) / 2, (item.top + item.bottom) / 2);
        Act([&] {
            const HWND frame = Call([this] { return Frame(); });
            PostMessageW(frame, WM_NCLBUTTONDOWN, HTMENU, point);
            PostMessageW(frame, WM_LBUTTONUP, 0, point);
        });
    }

    void CloseMainWindow() override {
        Act([&] {
            // SC_CLOSE is the command behind the caption's close button; the default handling
            // turns it into WM_CLOSE, which the frame passes on as a close request. Posted,
            // because a box opened in answer would otherwise hold up this thread.
            if (HWND frame = Call([this] { return Frame(); }))
                PostMessageW(frame, WM_SYSCOMMAND, SC_CLOSE, 0);
        });
    }

    bool SaveScreenshot(const std::string& path) override {
        return Call([this, path] { return SaveWindowBitmap(Frame(), path); });
    }

    int FindByName(ReaderRole role, std::string_view name) override {
        const std::wstring wanted = ToWide(name);
        // On the program's thread, which answers a reader's requests from its message loop: a
        // request from another apartment would wait on a loop that is busy with this call.
        const int id = Call([&] {
            CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
            HWND window = ActiveWindow();
            // Searches the direct children of the modal box or the form from the top of the
            // z-order down. Role and name must both match, and the first match is taken, so a
            // second control with the same role and name is not reported.
            for (HWND child = window != nullptr ? GetWindow(window, GW_CHILD) : nullptr;
                 child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
                const ReaderView view = AskReader(child);
                if (view.Role == role && view.Name == wanted)
                    return GetDlgCtrlID(child);
            }
            return NoControlId;
        });
        if (id == NoControlId)
            Fail("no control with the accessible name \"" + std::string(name) + "\"");
        return id;
    }

    void Click(int id) override {
        HWND control = Control(id);
        if (control == nullptr)
            return;
        Act([&] { PostClick(control); });
    }

    void TypeKeys(std::string_view utf8) override {
        const std::wstring text = ToWide(utf8);
        // Each character is an action of its own and asks for the focus again, since the one
        // before may have moved it.
        for (std::size_t i = 0; i < text.size(); ++i) {
            const bool pair = IS_HIGH_SURROGATE(text[i]) && i + 1 < text.size();
            const std::wstring character = text.substr(i, pair ? 2 : 1);
            // WM_CHAR carries one UTF-16 unit, so a surrogate pair needs two messages, and both
            // belong in one action. With a pair at index 0, i becomes 1 here and 2 by the loop's
            // own step, past both units.
            i += character.size() - 1;
            Act([&] {
                HWND target = Call([this] { return FocusWindow(); });
                for (const wchar_t unit : character)
                    PostMessageW(target, WM_CHAR, unit, 1);
            });
        }
    }

    void Paste(int id, std::string_view utf8) override {
        Click(id);
        const std::wstring text = ToWide(utf8);
        Act([&] {
            // Posted, so the clipboard is filled before the Ctrl+V queued behind it is handled.
            // The text is captured by value because the job runs later.
            PostCall([this, text] { PutOnClipboard(text); });
            HWND target = Call([this] { return FocusWindow(); });
            PostKey(target, 'V', ControlDown);
        });
    }

    // A composition completed through the field's input method context, as an input method
    // commits it.
    void CommitText(int id, std::string_view utf8) override {
        Click(id);
        std::wstring text = ToWide(utf8);
        Act([&] {
            Call([this, &text] {
                HWND field = FocusWindow();
                HIMC context = ImmGetContext(field);
                // A field without an input method context gets no text.
                if (context == nullptr)
                    return;
                // The length is given in bytes: three units make 6. Setting the string only opens
                // a composition; the CPS_COMPLETE below turns it into typed text.
                ImmSetCompositionStringW(context, SCS_SETSTR, text.data(),
                                         static_cast<DWORD>(text.size() * sizeof(wchar_t)), nullptr,
                                         0);
                ImmNotifyIME(context, NI_COMPOSITIONSTR, CPS_COMPLETE, 0);
                ImmReleaseContext(field, context);
            });
        });
    }

    // From another thread, as an accessibility client's write reaches the control.
    void WriteAccessibly(int id, std::string_view utf8) override {
        HWND control = Control(id);
        if (control == nullptr)
            return;
        const std::wstring text = ToWide(utf8);
        // SendMessageW returns only after the control has handled the text, so the string may live
        // on this stack.
        Act([&] { SendMessageW(control, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str())); });
    }

    void PressKey(Key key, bool alt) override {
        Act([&] {
            HWND target = Call([this] { return FocusWindow(); });
            // BackTab is Tab with Shift held. Alt pressed alone counts as held too, which makes
            // PostKey send it as a system key.
            WPARAM modifiers = key == Key::BackTab ? ShiftDown : NoModifier;
            if (alt || key == Key::Alt)
                modifiers |= AltDown;
            PostKey(target, VirtualKey(key), modifiers);
        });
    }

    void PressAltLetter(std::string_view utf8Letter) override {
        const std::wstring letter = ToWide(utf8Letter);
        // WM_SYSCHAR takes one UTF-16 unit, so neither an empty string nor a surrogate pair will
        // do.
        if (letter.size() != 1) {
            Fail("not one letter: " + std::string(utf8Letter));
            return;
        }
        Act([&] {
            HWND target = Call([this] { return FocusWindow(); });
            PostMessageW(RobotWindow, SetModifiers, AltDown, 0);
            // The finished character is posted and not a key, so a Cyrillic mnemonic works
            // whatever keyboard layout is active. Bit 29 says that Alt is held.
            PostMessageW(target, WM_SYSCHAR, letter[0], LPARAM{1} | (LPARAM{1} << 29));
            PostMessageW(RobotWindow, SetModifiers, NoModifier, 0);
        });
    }

    void PressChord(Chord chord, std::string_view utf8Character) override {
        const std::wstring character = ToWide(utf8Character);
        // Ctrl and a letter: the key itself, as a keyboard sends it; TranslateMessage makes the
        // control character of it.
        if (chord.Ctrl && character.size() == 1 && std::iswalpha(character[0])) {
            // The virtual keys of the letters A to Z equal their capital codes: 'a' becomes 0x41.
            const auto key = static_cast<WPARAM>(std::towupper(character[0]));
            const WPARAM modifiers = ControlDown | (chord.Shift ? ShiftDown : NoModifier);
            Act([&] { PostKey(Call([this] { return FocusWindow(); }), key, modifiers); });
            return;
        }
        WPARAM modifiers = NoModifier;
        modifiers |= chord.Shift ? ShiftDown : NoModifier;
        modifiers |= chord.Alt ? AltDown : NoModifier;
        modifiers |= chord.Super ? SuperDown : NoModifier;
        Act([&] {
            HWND target = Call([this] { return FocusWindow(); });
            PostMessageW(RobotWindow, SetModifiers, modifiers, 0);
            // Other text is posted as finished characters, one message for each UTF-16 unit; with
            // Alt they are system characters with bit 29 set, as in PressAltLetter.
            for (const wchar_t unit : character)
                PostMessageW(target, chord.Alt ? WM_SYSCHAR : WM_CHAR, unit,
                             chord.Alt ? LPARAM{1} | (LPARAM{1} << 29) : LPARAM{1});
            PostMessageW(RobotWindow, SetModifiers, NoModifier, 0);
        });
    }

    std::string Text(int id) override {
        HWND control = Control(id);
        if (control == nullptr)
            return {};
        return Call([control] { return ToUtf8(TextOf(control)); });
    }

    bool IsChecked(int id) override {
        HWND control = Control(id);
        if (control == nullptr)
            return false;
        return Call([control] { return SendMessageW(control, BM_GETCHECK, 0, 0) == BST_CHECKED; });
    }

    bool ShowsAllItsText(int id) override {
        HWND control = Control(id);
        if (control == nullptr)
            return false;
        return Call([control] {
            // Labels and fields need different tests. The class name is compared without regard to
            // case, and whatever is not a Static is asked as an edit control.
            return _wcsicmp(ClassOf(control).c_str(), L"Static") == 0
                       ? !win32::IsCutStatic(control)
                       : EditShowsAllItsText(control);
        });
    }

    // The text of the tooltip the control's dialog keeps for it, if any.
    std::string ToolTip(int id) override {
        HWND control = Control(id);
        if (control == nullptr)
            return {};
        return Call([control] {
            HWND dialog = GetParent(control);
            std::wstring text(1024, L'\0');
            // Tooltips are top-level windows, so they are walked by class, each search starting
            // after the window found last. The first one with the right owner gives the answer,
            // even if it is an empty text.
            for (HWND tips = FindWindowExW(nullptr, nullptr, TOOLTIPS_CLASSW, nullptr);
                 tips != nullptr; tips = FindWindowExW(nullptr, tips, TOOLTIPS_CLASSW, nullptr)) {
                // A popup is owned by its owner's top-level window.
                if (GetWindow(tips, GW_OWNER) != GetAncestor(dialog, GA_ROOT))
                    continue;
                TTTOOLINFOW tool{};
                // The size without the structure's last, reserved field; older common controls
                // refuse the full size.
                tool.cbSize = TTTOOLINFOW_V2_SIZE;
                // A tool is found by the window it was registered for together with its id, and
                // here the id is the control's handle.
                tool.hwnd = dialog;
                tool.uId = reinterpret_cast<UINT_PTR>(control);
                tool.lpszText = text.data();
                SendMessageW(tips, TTM_GETTEXTW, text.size(), reinterpret_cast<LPARAM>(&tool));
                // Converted up to the first null; the whole buffer would bring its 1024 units
                // along.
                return ToUtf8(text.c_str());
            }
            return std::string();
        });
    }

    // Its lines as the layer writes them, ended by LF.
    std::string ClipboardText() override {
        return Call([] {
            std::wstring text;
            // Fails while another window has the clipboard open; the answer is then an empty
            // string, the same as for a clipboard without text.
            if (!OpenClipboard(nullptr))
                return std::string();
            if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
                // The handle stays the clipboard's property, so it is locked and unlocked but not
                // freed.
                if (const auto* units = static_cast<const wchar_t*>(GlobalLock(data))) {
                    // Every CR is dropped: "a\r\nb" comes out as "a\nb".
                    for (const wchar_t* unit = units; *unit != L'\0'; ++unit)
                        if (*unit != L'\r')
                            text += *unit;
                    GlobalUnlock(data);
                }
            }
            CloseClipboard();
            return ToUtf8(text);
        });
    }

    bool IsReadOnly(int id) override {
        HWND control = Control(id);
        if (control == nullptr)
            return false;
        // The bit has this meaning for edit controls only, so the id has to be one of an edit.
        return Call([control] { return (GetWindowLongW(control, GWL_STYLE) & ES_READONLY) != 0; });
    }

    Rect ControlRect(int id) override {
        HWND control = Control(id);
        if (control == nullptr)
            return {};
        return Call([control] {
            RECT rect{};
            GetWindowRect(control, &rect);
            // Both corners go from screen coordinates to the client coordinates of the control's
            // parent, so the result does not depend on where the main window stands.
            MapWindowPoints(HWND_DESKTOP, GetParent(control), reinterpret_cast<POINT*>(&rect), 2);
            return Rect{rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top};
        });
    }

    int FocusedId() override {
        return Call([this] {
            // Without the fallback of FocusWindow: no focus on the program's thread gives
            // NoControlId and not the dialog.
            GUITHREADINFO info{};
            info.cbSize = sizeof info;
            if (!GetGUIThreadInfo(ProgramThread, &info))
                return NoControlId;
            return IdInDialog(info.hwndFocus);
        });
    }

    Selection SelectionOf(int id) override {
        HWND control = Control(id);
        if (control == nullptr)
            return {};
        return Call([control] {
            DWORD start = 0;
            DWORD end = 0;
            // The positions come through the two pointers, because the message's return value has
            // only 16 bits for each and cannot tell positions above 65535.
            SendMessageW(control, EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                         reinterpret_cast<LPARAM>(&end));
            return Selection{static_cast<int>(start), static_cast<int>(end)};
        });
    }

    // Returns the ids of the windows given the focus on the way back, in order. A window that is
    // no control of a dialog, such as the frame, appears as NoControlId. The list is empty if the
    // other window never became active.
    std::vector<int> SwitchAwayAndBack() override {
        const HWND frame = Call([this] { return Frame(); });
        if (frame == nullptr) {
            Fail("SwitchAwayAndBack: no main window");
            return {};
        }
        // GetGUIThreadInfo can be asked about another thread, so the polling needs no job on the
        // program's thread.
        const auto frameActive = [&] {
            GUITHREADINFO info{};
            info.cbSize = sizeof info;
            return GetGUIThreadInfo(ProgramThread, &info) && info.hwndActive == frame;
        };
        std::vector<int> taken;
        // Its destructor closes the window and joins its thread on every way out, the early return
        // included.
        win32::OtherProgramWindow other;
        if (!WaitFor([&] { return !frameActive(); }, "another program's window to be active"))
            return taken;
        Act([] {});
        // Installed only after the program has lost the activation, so focus changes on the way
        // out are not noted. Inside the job GetCurrentThreadId names the program's thread, the one
        // to be watched.
        const HHOOK hook = Call([] {
            return SetWindowsHookExW(WH_CALLWNDPROC, NoteFocusTaken, nullptr, GetCurrentThreadId());
        });
        Act([&] { other.Close(); });
        WaitFor(frameActive, "the main window to be active again");
        Act([] {});
        // Done in a job because FocusTaken has no lock and belongs to the program's thread.
        // Clearing it keeps these windows out of the next switch.
        Call([&] {
            UnhookWindowsHookEx(hook);
            for (HWND window : Lane.FocusTaken)
                taken.push_back(IdInDialog(window));
            Lane.FocusTaken.clear();
        });
        return taken;
    }

    std::optional<ModalBox> ModalBoxOpen() override {
        return Call([this] { return Describe(Windows().Modal); });
    }

    std::optional<ModalBox> WaitForModalBox() override {
        if (!WaitFor([&] { return Call([this] { return Windows().Modal != nullptr; }); },
                     "a modal box"))
            return std::nullopt;
        // The box may have closed since the wait ended; the result is then empty as well.
        return ModalBoxOpen();
    }

    void AnswerModalBox(std::string_view button) override {
        const std::wstring text = ToWide(button);
        HWND target = Call([this, text] {
            HWND modal = Windows().Modal;
            return modal != nullptr ? FindButton(modal, text) : nullptr;
        });
        // Null stands both for no open box and for a box without such a button.
        if (target == nullptr) {
            Fail("no button \"" + std::string(button) + "\" in an open modal box");
            return;
        }
        Act([&] { PostClick(target); });
    }

    void CloseModalBox() override {
        Act([&] {
            if (HWND modal = Call([this] { return Windows().Modal; }))
                PostMessageW(modal, WM_CLOSE, 0, 0);
        });
    }

    void ForceQuit() override {
        // PostQuitMessage acts on the thread that calls it, so it has to run in a job; called here
        // directly, it would leave the program's loop running.
        Call([] { PostQuitMessage(-1); });
    }

    void WaitForMainWindow() override {
        // A program that has already ended stops the wait too, instead of using up the whole time
        // limit. A return is therefore no proof that the window exists.
        WaitFor([&] { return ProgramDone || Call([this] { return Form() != nullptr; }); },
                "the main window");
    }

private:
    // The control's id when it is a control of a dialog, else NoControlId.
    static int IdInDialog(HWND window) {
        if (window == nullptr || !IsWindow(window))
            return NoControlId;
        HWND parent = GetParent(window);
        // GetParent gives a popup's owner, so the parent's class alone would take a box owned by a
        // dialog for one of its controls. WS_CHILD rules that out.
        const bool inDialog = (GetWindowLongW(window, GWL_STYLE) & WS_CHILD) != 0 &&
                              parent != nullptr && ClassOf(parent) == win32::DialogClass;
        return inDialog ? GetDlgCtrlID(window) : NoControlId;
    }

    // Like Call, but the job waits its turn among the posted messages and nobody waits for it.
    // What f uses must be captured by value, since the caller's locals may be gone by then.
    template <class F> void PostCall(F f) {
        auto job = std::make_shared<Job>();
        job->Run = std::move(f);
        PostMessageW(RobotWindow, RunCall, 0,
                     reinterpret_cast<LPARAM>(new std::shared_ptr<Job>(job)));
    }

    bool HasStyle(LONG flag) {
        return Call([this, flag] {
            HWND frame = Frame();
            return frame != nullptr && (GetWindowLongW(frame, GWL_STYLE) & flag) != 0;
        });
    }

    void PutOnClipboard(const std::wstring& text) const {
        // CF_UNICODETEXT has to end with a null, hence one unit more: "ab" takes 6 bytes.
        const std::size_t bytes = (text.size() + 1) * sizeof(wchar_t);
        // SetClipboardData asks for movable memory.
        HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes);
        if (memory == nullptr)
            return;
        if (void* target = GlobalLock(memory)) {
            std::memcpy(target, text.c_str(), bytes);
            GlobalUnlock(memory);
        }
        // EmptyClipboard makes the window that opened the clipboard its owner, and it has to come
        // before the new data. With a null window there would be no owner, and SetClipboardData
        // would fail.
        if (OpenClipboard(RobotWindow)) {
            EmptyClipboard();
            if (SetClipboardData(CF_UNICODETEXT, memory) != nullptr)
                memory = nullptr; // the clipboard owns it now
            CloseClipboard();
        }
        // Still this function's own when the clipboard could not be opened or did not take the
        // data.
        if (memory != nullptr)
            GlobalFree(memory);
    }

    // The window as it is drawn, written as a 32-bit BMP file.
    static bool SaveWindowBitmap(HWND window, const std::string& path) {
        RECT rect{};
        if (window == nullptr || !GetWindowRect(window, &rect))
            return false;
        const int width = rect.right - rect.left;
        const int height = rect.bottom - rect.top;
        HDC screen = GetDC(nullptr);
        HDC memory = CreateCompatibleDC(screen);
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof info.bmiHeader;
        info.bmiHeader.biWidth = width;
        info.bmiHeader.biHeight = height; // bottom-up, as BMP files store rows
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        void* pixels = nullptr;
        // The section's pixels are plain memory, so what BitBlt draws can be written to the file
        // without another copy.
        HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &pixels, nullptr, 0);
        bool saved = false;
        if (bitmap != nullptr) {
            HGDIOBJ old = SelectObject(memory, bitmap);
            // What the screen shows there, an open modal box included: PrintWindow would draw
            // the frame alone, and under Wine without its children.
            saved =
                BitBlt(memory, 0, 0, width, height, screen, rect.left, rect.top, SRCCOPY) != FALSE;
            SelectObject(memory, old);
            // At 32 bits a pixel, rows need no padding to a multiple of four bytes: 320 by 200
            // gives 256000 bytes.
            const DWORD imageBytes = static_cast<DWORD>(width) * static_cast<DWORD>(height) * 4;
            BITMAPFILEHEADER header{};
            header.bfType = 0x4D42; // "BM"
            // The pixels follow the two headers, 14 and 40 bytes, so they start at 54; the 320 by
            // 200 picture makes a file of 256054 bytes.
            header.bfOffBits = sizeof header + sizeof info.bmiHeader;
            header.bfSize = header.bfOffBits + imageBytes;
            HANDLE file = CreateFileW(ToWide(path).c_str(), GENERIC_WRITE, 0, nullptr,
                                      CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
            DWORD written = 0;
            // The chain stops at the first step that fails, and a failed copy from the screen
            // writes nothing into the file, which has been created by then.
            saved = saved && file != INVALID_HANDLE_VALUE &&
                    WriteFile(file, &header, sizeof header, &written, nullptr) &&
                    WriteFile(file, &info.bmiHeader, sizeof info.bmiHeader, &written, nullptr) &&
                    WriteFile(file, pixels, imageBytes, &written, nullptr);
            if (file != INVALID_HANDLE_VALUE)
                CloseHandle(file);
            DeleteObject(bitmap);
        }
        DeleteDC(memory);
        ReleaseDC(nullptr, screen);
        return saved;
    }

    HWND RobotWindow;
    DWORD ProgramThread;
    // Belongs to RunWithRobot and outlives the robot.
    Channel& Lane;
};

// Runs what is queued on this thread until `done` holds.
void PumpUntil(const std::atomic<bool>& done) {
    while (!done) {
        // A message ends the wait at once, but setting an atomic does not, so the limit of 10
        // milliseconds bounds how long `done` can go unnoticed.
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
        MSG msg;
        // Takes out everything there is, because the wait above returns for new input only and
        // would sleep on messages it has already reported.
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
    }
}

} // namespace

// Has to be called on the thread that is to be driven: the robot's window belongs to the thread
// that creates it, and its jobs and marks are handled there.
ProgramRun RunWithRobot(const std::function<int()>& program,
                        const std::function<void(Robot&)>& script, const RobotFailure& failure) {
    HINSTANCE instance = GetModuleHandleW(nullptr);
    WNDCLASSEXW robotClass{};
    robotClass.cbSize = sizeof robotClass;
    robotClass.lpfnWndProc = RobotWindowProc;
    robotClass.hInstance = instance;
    robotClass.lpszClassName = RobotClass;
    RegisterClassExW(&robotClass);
    // A hidden top-level window: message-only windows cannot own the clipboard everywhere.
    HWND robotWindow = CreateWindowExW(0, robotClass.lpszClassName, nullptr, WS_POPUP, 0, 0, 0, 0,
                                       nullptr, nullptr, instance, nullptr);
    Channel channel;
    // Set before the script can start, so even the first mark finds its channel.
    SetWindowLongPtrW(robotWindow, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&channel));

    const DWORD programThread = GetCurrentThreadId();
    const ProgramRun run = RunOnDriverThread(
        program,
        [&](const std::atomic<bool>& programDone, ProgramRun& result) {
            Win32Robot(robotWindow, programThread, channel, failure, programDone)
                .RunScript(script, result);
        },
        PumpUntil, [] {}); // the pump looks every few milliseconds
    // The window goes first: a class with a window left cannot be unregistered, and the window's
    // user data points to the channel on this stack.
    DestroyWindow(robotWindow);
    UnregisterClassW(robotClass.lpszClassName, instance);
    return run;
}

} // namespace merniks
