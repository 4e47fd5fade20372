/*
 * Drives the program from a test script inside the page, the two taking turns on one thread as a
 * pair of fibers. RunWithRobot sets up both fibers, registers them as the loop's idle turn and
 * calls the program; the script first runs when the program yields, or once the program has
 * returned. WebRobot turns the script's questions and actions into calls by name on the page's
 * MerniksRobot object, whose answers come back as integers or strings. CurrentRun links the
 * robot's yields to the running pair and is set only while RunWithRobot is active.
 */
#include "platform/robot/RobotBase.h"

#include "platform/ResourceTypes.h"
#include "platform/web/WebLoop.h"

#include <emscripten/emscripten.h>
#include <emscripten/fiber.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// clang-format off
EM_JS(int, merniks_robot_int, (const char* call, int a, int b), {
    return Number(MerniksRobot[UTF8ToString(call)](a, b)) | 0;
});
// The length travels with the pointer because callers pass string views, which need not end in a
// zero byte.
EM_JS(int, merniks_robot_text_call, (const char* call, const char* text, int length), {
    return Number(MerniksRobot[UTF8ToString(call)](UTF8ToString(text, length))) | 0;
});
EM_JS(int, merniks_robot_find, (int role, const char* name, int length), {
    return MerniksRobot.findByName(role, UTF8ToString(name, length)) | 0;
});
EM_JS(void, merniks_robot_chord, (bool shift, bool alt, bool meta, bool ctrl, const char* text, int length), {
    MerniksRobot.pressChord(shift, alt, meta, ctrl, UTF8ToString(text, length));
});
// A string result, or an array of strings joined by "\u001e"; copied into wasm memory.
EM_JS(char*, merniks_robot_string, (const char* call, int a), {
    let value = MerniksRobot[UTF8ToString(call)](a);
    if (value === null || value === undefined) return 0;
    if (Array.isArray(value)) value = value.map(String).join('\u001e');
    const size = lengthBytesUTF8(value) + 1;
    const buffer = _malloc(size);
    stringToUTF8(value, buffer, size);
    return buffer;
});
// clang-format on

namespace merniks {

namespace {

// The page's answer goes through Number and then | 0, so true arrives as 1, while false, undefined
// and anything not numeric arrive as 0. That is why yes-or-no questions compare with 0.
int JsInt(const char* call, int a = 0, int b = 0) {
    return merniks_robot_int(call, a, b);
}

// Null or undefined from the page becomes nullopt, which callers can tell from an empty string.
// The page side allocated the buffer with _malloc, so it is copied and freed here.
std::optional<std::string> JsString(const char* call, int a = 0) {
    char* text = merniks_robot_string(call, a);
    if (text == nullptr)
        return std::nullopt;
    std::string value(text);
    free(text);
    return value;
}

// Gives one part more than there are separators, so empty text yields one empty part, not none.
// Callers for whom empty means an empty list must check before splitting. At the last part end is
// npos, and substr cuts the oversized count to what is left.
std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find(separator, start);
        parts.push_back(text.substr(start, end - start));
        if (end == std::string::npos)
            return parts;
        start = end + 1;
    }
}

// An answer of 640 and 480 arrives joined by the separator and comes out as {640, 480}. No answer
// at all becomes a single 0, because Split returns one empty part and atoi reads it as 0; the
// result is never empty.
std::vector<int> Ints(const char* call, int a = 0) {
    std::vector<int> values;
    for (const std::string& part : Split(JsString(call, a).value_or(""), '\x1e'))
        values.push_back(std::atoi(part.c_str()));
    return values;
}

// The two fibers of a run: the program on the page's own stack, the robot's script on its own.
struct Fibers final : web::IdleTurn {
    emscripten_fiber_t Program{};
    emscripten_fiber_t Script{};
    // Stacks are 16-byte aligned, as the compiled code assumes.
    struct alignas(16) Block {
        char Bytes[16];
    };
    // Bytes in each buffer: 1 << 20 is 1,048,576, or 65,536 blocks of 16. The same constant is
    // passed to the fiber calls, so allocation and stated size must change together.
    static constexpr std::size_t Size = 1 << 20;
    std::unique_ptr<Block[]> ProgramAsyncify = std::make_unique<Block[]>(Size / 16);
    std::unique_ptr<Block[]> ScriptStack = std::make_unique<Block[]>(Size / 16);
    std::unique_ptr<Block[]> ScriptAsyncify = std::make_unique<Block[]>(Size / 16);
    // Set by RunScript just before its last switch. From then on Yield does nothing, so a finished
    // script is never resumed.
    bool ScriptDone = false;

    // From the program: the robot's turn.
    void Yield() override {
        if (!ScriptDone)
            emscripten_fiber_swap(&Program, &Script);
    }
    // From the robot: the program's turn.
    void ToProgram() { emscripten_fiber_swap(&Script, &Program); }
};

// The run the robot's waits belong to, set for the length of RunWithRobot: the page runs one
// program and one robot at a time.
Fibers* CurrentRun = nullptr;

class WebRobot final : public RobotBase {
public:
    using RobotBase::RobotBase;

    void WaitForMainWindow() override {
        WaitFor([] { return JsInt("isRunning") != 0; }, "the main window");
    }

    bool IsRunning() override { return JsInt("isRunning") != 0; }
    std::string WindowTitle() override { return JsString("title").value_or(""); }
    std::vector<std::string> MenuItems() override {
        const std::string items = JsString("menuItems").value_or("");
        // Without this check a frame with no menu would report one item with an empty name.
        return items.empty() ? std::vector<std::string>{} : Split(items, '\x1e');
    }
    Size OuterSize() override {
        const std::vector<int> size = Ints("outerSize");
        // at checks the index, so an answer with too few numbers throws instead of reading past
        // the end.
        return {size.at(0), size.at(1)};
    }
    bool HasMinimizeBox() override {
        return JsString("frameButtons").value_or("").find("minimize") != std::string::npos;
    }
    bool HasMaximizeBox() override {
        return JsString("frameButtons").value_or("").find("maximize") != std::string::npos;
    }
    bool HasIcon() override { return JsInt("hasIcon") != 0; }
    void Resize(Size outer) override {
        Act([&] { JsInt("resize", outer.Width, outer.Height); });
    }
    Size FormSize() override {
        const std::vector<int> size = Ints("formSize");
        return {size.at(0), size.at(1)};
    }
    bool FormHasCaption() override { return JsInt("formHasCaption") != 0; }
    Size FrameClientSize() override {
        const std::vector<int> size = Ints("frameClientSize");
        return {size.at(0), size.at(1)};
    }
    Rect FormClientArea() override {
        const std::vector<int> r = Ints("formClientArea");
        return {r.at(0), r.at(1), r.at(2), r.at(3)};
    }
    void ClickMenuItem(int index) override {
        Act([&] { JsInt("clickMenuItem", index); });
    }
    void CloseMainWindow() override {
        Act([&] { JsInt("closeMainWindow"); });
    }
    bool SaveScreenshot(const std::string& /*path*/) override {
        return false; // the page has no file system; the end-to-end run takes pictures
    }

    int FindByName(ReaderRole role, std::string_view name) override {
        const int id =
            merniks_robot_find(static_cast<int>(role), name.data(), static_cast<int>(name.size()));
        if (id == NoControlId)
            Fail("no control with the accessible name \"" + std::string(name) + "\"");
        // Where Fail returns, the caller receives NoControlId.
        return id;
    }

    void Click(int id) override {
        if (!HaveControl(id))
            return;
        Act([&] { JsInt("click", id); });
    }
    void TypeKeys(std::string_view utf8) override {
        Act([&] {
            merniks_robot_text_call("typeKeys", utf8.data(), static_cast<int>(utf8.size()));
        });
    }
    void Paste(int id, std::string_view utf8) override {
        // The paste call carries no id, so the click beforehand is what directs it to this
        // control. CommitText and WriteAccessibly work the same way.
        Click(id);
        Act([&] { merniks_robot_text_call("paste", utf8.data(), static_cast<int>(utf8.size())); });
    }
    void CommitText(int id, std::string_view utf8) override {
        Click(id);
        Act([&] { merniks_robot_text_call("commit", utf8.data(), static_cast<int>(utf8.size())); });
    }
    void WriteAccessibly(int id, std::string_view utf8) override {
        Click(id);
        Act([&] {
            merniks_robot_text_call("writeAccessibly", utf8.data(), static_cast<int>(utf8.size()));
        });
    }
    void PressKey(Key key, bool alt) override {
        // The key crosses as its enum number, so the page has to number keys as Key does.
        Act([&] { JsInt("pressKey", static_cast<int>(key), alt ? 1 : 0); });
    }
    void PressAltLetter(std::string_view utf8Letter) override {
        Act([&] {
            merniks_robot_text_call("pressAltLetter", utf8Letter.data(),
                                    static_cast<int>(utf8Letter.size()));
        });
    }
    void PressChord(Chord chord, std::string_view utf8Character) override {
        Act([&] {
            merniks_robot_chord(chord.Shift, chord.Alt, chord.Super, chord.Ctrl,
                                utf8Character.data(), static_cast<int>(utf8Character.size()));
        });
    }
    std::string Text(int id) override {
        return HaveControl(id) ? JsString("text", id).value_or("") : std::string();
    }
    bool IsChecked(int id) override { return HaveControl(id) && JsInt("isChecked", id) != 0; }
    bool IsReadOnly(int id) override { return HaveControl(id) && JsInt("isReadOnly", id) != 0; }
    bool ShowsAllItsText(int id) override {
        return HaveControl(id) && JsInt("showsAllText", id) != 0;
    }
    Rect ControlRect(int id) override {
        if (!HaveControl(id))
            return {};
        const std::vector<int> r = Ints("controlRect", id);
        return {r.at(0), r.at(1), r.at(2), r.at(3)};
    }
    int FocusedId() override { return JsInt("focusedId"); }
    Selection SelectionOf(int id) override {
        const std::vector<int> range = Ints("selection", id);
        // A page with no selection to report yields the single 0 from Ints, which fails the size
        // test and gives a default Selection.
        return range.size() == 2 ? Selection{range[0], range[1]} : Selection{};
    }

    std::optional<ModalBox> ModalBoxOpen() override {
        const std::optional<std::string> fields = JsString("modalBox");
        if (!fields)
            return std::nullopt;
        // Four fields in fixed order: caption, text, buttons, icon. The buttons are a list within
        // a field, so they use a second separator, \x1f; Yes and No joined by it stay one part
        // here and become two names below.
        const std::vector<std::string> parts = Split(*fields, '\x1e');
        ModalBox box;
        box.Caption = parts.at(0);
        box.Text = parts.at(1);
        box.Buttons = parts.at(2).empty() ? std::vector<std::string>{} : Split(parts.at(2), '\x1f');
        box.HasIcon = parts.at(3) == "true";
        return box;
    }
    std::optional<ModalBox> WaitForModalBox() override {
        if (!WaitFor([&] { return JsString("modalBox").has_value(); }, "a modal box"))
            return std::nullopt;
        return ModalBoxOpen();
    }
    void AnswerModalBox(std::string_view button) override {
        const std::string text(button);
        bool answered = false;
        // With no box open the call is skipped and answered stays false, so a missing box and an
        // unknown button end in the same failure.
        if (JsString("modalBox"))
            Act([&] {
                answered = merniks_robot_text_call("answerModalBox", text.data(),
                                                   static_cast<int>(text.size())) != 0;
            });
        if (!answered)
            Fail("no button \"" + text + "\" in an open modal box");
    }

protected:
    void CloseModalBox() override {
        Act([&] { JsInt("closeModalBox"); });
    }
    void ForceQuit() override {
        JsInt("forceQuit");
        Settle();
    }

    // The page has one modal box at a time, and a mark has always passed by the time it opens.
    ModalIdentity OpenModal() override { return JsString("modalBox") ? 1 : 0; }
    // The program runs only when the robot yields, and gives the turn back once it has nothing
    // left to do: a mark passes with that turn.
    void PostMark(std::uint64_t mark) override {
        Settle();
        MarkPassed = mark;
    }
    std::uint64_t LastMarkPassed() override { return MarkPassed; }
    bool IdleAtLastMark(int /*round*/) override { return true; }
    bool HasControl(int id) override { return JsInt("hasControl", id) != 0; }

private:
    static void Settle() { RobotYieldToProgram(); }

    std::uint64_t MarkPassed = 0;
};

// A fiber's entry function takes one pointer, so this bundles what the script needs. It points at
// locals and parameters of RunWithRobot, which stay valid because that function does not return
// before the script is done.
struct ScriptRun {
    const std::function<void(Robot&)>* Script;
    const RobotFailure* Failure;
    std::atomic<bool>* ProgramDone;
    ProgramRun* Run;
};

void RunScript(void* argument) {
    auto& run = *static_cast<ScriptRun*>(argument);
    // The robot is a temporary, destroyed at the end of this statement. That matters because
    // nothing on this stack runs again after the last switch, so a destructor left until then
    // would never run.
    WebRobot(*run.Failure, *run.ProgramDone).RunScript(*run.Script, *run.Run);
    CurrentRun->ScriptDone = true;
    // A fiber never returns: the program's side takes over for good.
    CurrentRun->ToProgram();
}

} // namespace

// Does nothing outside a run or after the script has ended. Call it only from the script's fiber,
// since the switch saves the current context as Script.
void RobotYieldToProgram() {
    if (CurrentRun != nullptr && !CurrentRun->ScriptDone)
        CurrentRun->ToProgram();
}

ProgramRun RunWithRobot(const std::function<int()>& program,
                        const std::function<void(Robot&)>& script, const RobotFailure& failure) {
    auto fibers = std::make_unique<Fibers>();
    std::atomic<bool> programDone = false;
    ProgramRun run;
    ScriptRun scriptRun{&script, &failure, &programDone, &run};
    emscripten_fiber_init_from_current_context(&fibers->Program, fibers->ProgramAsyncify.get(),
                                               Fibers::Size);
    // This only prepares the script; RunScript starts at the first switch into it.
    emscripten_fiber_init(&fibers->Script, RunScript, &scriptRun, fibers->ScriptStack.get(),
                          Fibers::Size, fibers->ScriptAsyncify.get(), Fibers::Size);
    // Both pointers must be set before the program starts, because its first idle moment may
    // already start the script, which uses CurrentRun.
    CurrentRun = fibers.get();
    web::SetIdleTurn(fibers.get());
    run.ExitStatus = program();
    // Set before the remaining turns, so a script that resumes below can see that the program has
    // ended.
    programDone = true;
    // The script may yield several more times while finishing; each yield lands back here and is
    // answered with another turn until it is done.
    while (!fibers->ScriptDone)
        fibers->Yield();
    // The fibers are freed on return, so both pointers to them are cleared first.
    web::SetIdleTurn(nullptr);
    CurrentRun = nullptr;
    return run;
}

} // namespace merniks
