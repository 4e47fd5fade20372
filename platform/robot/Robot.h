#pragma once

// Drives the running program as a user would, through the backend's real input path. Tests use
// only this, so the same tests run on every backend. Every call waits for its effect, with a
// time limit; a failure is reported to the test framework through the reporter.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace merniks {

// Alt is pressed and released alone, as a user enters the menu bar with it.
enum class Key {
    Tab,
    BackTab,
    Left,
    Right,
    Up,
    Down,
    Enter,
    Escape,
    Space,
    Backspace,
    Home,
    End,
    F10,
    Alt
};

// The modifier keys held down for a chord.
struct Chord {
    bool Shift = false;
    bool Alt = false;
    bool Super = false;
    bool Ctrl = false;
};

struct Size {
    int Width;
    int Height;
    friend bool operator==(const Size&, const Size&) = default;
};

struct Rect {
    int X, Y, Width, Height;
    friend bool operator==(const Rect&, const Rect&) = default;
};

// A control's kind as the platform's accessibility interface reports it to a screen reader.
enum class ReaderRole { PushButton, CheckBox, RadioButton, Edit, StaticText, GroupBox, Other };

// A field's selection in characters; Start == End is the caret with nothing selected.
struct Selection {
    int Start = 0;
    int End = 0;
    friend bool operator==(const Selection&, const Selection&) = default;
};

struct ModalBox {
    std::string Caption;
    std::string Text; // a message box's text, or a dialog's static texts joined by "\n"
    std::vector<std::string> Buttons;
    bool HasIcon = false;
};

class Robot {
public:
    virtual ~Robot() = default;

    // The main window.
    virtual bool IsRunning() = 0;
    virtual std::string WindowTitle() = 0;
    virtual std::vector<std::string> MenuItems() = 0; // as written, with "&"
    virtual Size OuterSize() = 0;
    virtual bool HasMinimizeBox() = 0;
    virtual bool HasMaximizeBox() = 0;
    virtual bool HasIcon() = 0;
    virtual void Resize(Size outer) = 0;
    virtual Size FormSize() = 0; // the form's window inside the frame
    virtual bool FormHasCaption() = 0;
    virtual Size FrameClientSize() = 0; // the frame's client area, below its menu bar
    virtual Rect FormClientArea() = 0;  // the form's, relative to the frame's client area
    virtual void ClickMenuItem(int index) = 0;
    virtual void CloseMainWindow() = 0;                       // the title bar's close button
    virtual bool SaveScreenshot(const std::string& path) = 0; // an open modal box included

    // Controls of the active window: the open modal box if there is one, else the form.
    // The id of its control that the accessibility interface reports with this role and name, as
    // a screen reader finds it; a failure, and NoControlId (-1), when there is none.
    virtual int FindByName(ReaderRole role, std::string_view name) = 0;
    virtual void Click(int id) = 0;
    virtual void TypeText(int id, std::string_view utf8) = 0; // clicks into the control first
    virtual void TypeKeys(std::string_view utf8) = 0;         // into the focused control
    virtual void Paste(int id, std::string_view utf8) = 0;    // clipboard and Ctrl+V
    // An input method commits this text into the field, clicked into first.
    virtual void CommitText(int id, std::string_view utf8) = 0;
    // What a screen reader, voice input or an on-screen keyboard writes: the field's whole text.
    virtual void WriteAccessibly(int id, std::string_view utf8) = 0;
    virtual void PressKey(Key key, bool alt = false) = 0; // to the focused control
    virtual void PressAltLetter(std::string_view utf8Letter) = 0;
    // One character's key with the chord's modifiers held, to the focused control, delivered as
    // the platform delivers such a key: on Windows an Alt chord comes as a system character.
    virtual void PressChord(Chord chord, std::string_view utf8Character) = 0;
    virtual std::string Text(int id) = 0;
    virtual bool IsChecked(int id) = 0;
    virtual bool IsReadOnly(int id) = 0;
    virtual Rect ControlRect(int id) = 0; // pixels, relative to its dialog
    // Whether an edit field shows all of its text, none of it scrolled out of sight; whether a
    // static text shows all of it, none of it cut off at its box's edge.
    virtual bool ShowsAllItsText(int id) = 0;
    virtual std::string ToolTip(int id) = 0;
    virtual std::string ClipboardText() = 0;
    virtual int FocusedId() = 0;               // NoControlId when the focus is elsewhere
    virtual Selection SelectionOf(int id) = 0; // an edit field's
    // Another program's window takes the activation, then the main window gets it back. The ids
    // of what the focus went to in the program on the way back, in turn: NoControlId for a window
    // that is no control of the form.
    virtual std::vector<int> SwitchAwayAndBack() = 0;

    // The modal box that is open now, if any; waiting up to the time limit for one to appear.
    virtual std::optional<ModalBox> ModalBoxOpen() = 0;
    virtual std::optional<ModalBox> WaitForModalBox() = 0;
    // Presses the box's button with this text.
    virtual void AnswerModalBox(std::string_view button) = 0;
};

// How the robot reports a failed step (a gtest ADD_FAILURE in the tests).
using RobotFailure = std::function<void(const std::string& message)>;

struct ProgramRun {
    int ExitStatus = -1;
    bool Ended = false; // the program ended by itself once the script was done
};

// Runs `program` (which builds and runs the application) on this thread and `script` on another,
// driving it. When the script returns and the program still runs, an open modal box is reported
// as a failure and answered, and the main window is closed.
ProgramRun RunWithRobot(const std::function<int()>& program,
                        const std::function<void(Robot&)>& script, const RobotFailure& failure);

} // namespace merniks
