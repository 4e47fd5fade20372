#pragma once

#include "platform/FieldRule.h"
#include "platform/FieldRuleUndo.h"
#include "platform/win32/ExceptionBarrier.h"

#include <windows.h>

#include <cstdint>
#include <string>

namespace merniks::win32 {

// An edit control whose every change of text from the user or from outside the program goes
// through the layer's field rule: typed and input-method characters, pastes (Ctrl+V,
// Shift+Insert, the context menu), input-method results, undo, and EM_REPLACESEL and WM_SETTEXT
// sent by others (accessibility writes arrive that way). The control only carries out what the
// rule decides, through its own procedure; its undo is the layer's one level, asked for by every
// path the control's own would take (Ctrl+Z, Alt+Backspace, WM_UNDO, EM_UNDO, its menu).
class RuledEdit {
public:
    RuledEdit(ExceptionBarrier& barrier, HWND field, std::uint32_t templateStyle);
    ~RuledEdit();
    RuledEdit(const RuledEdit&) = delete;
    RuledEdit& operator=(const RuledEdit&) = delete;

    // The program's own text, taken whole: past the rule when the field has one.
    static void SetProgramText(HWND field, const std::wstring& text);

private:
    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT Original(UINT message, WPARAM wParam, LPARAM lParam) const;
    void Detach();

    FieldFlags Flags() const;
    FieldState State() const;
    // Decides the change of [from, to) to inserted and carries it out; false when refused.
    bool Change(FieldSource source, std::size_t from, std::size_t to, std::u16string inserted,
                bool canUndo);
    bool ChangeSelection(FieldSource source, std::u16string inserted, bool canUndo);
    LRESULT Character(FieldSource source, WPARAM unit, UINT message, LPARAM lParam);
    void Paste();
    LRESULT Composition(WPARAM wParam, LPARAM lParam);
    LRESULT TextFromOutside(LPARAM lParam);
    // Lets the control run a change it makes on its own (its context menu), then asks the rule
    // about what it did and puts the text back when the rule decides otherwise.
    LRESULT CheckedAfter(FieldSource source, UINT message, WPARAM wParam, LPARAM lParam);
    // Lets the control run a change it makes on its own that only deletes (Backspace, Delete,
    // cut, clear), and tells the undo what changed.
    LRESULT Recorded(UINT message, WPARAM wParam, LPARAM lParam);
    void Remember(FieldSource source, const std::u16string& before, const std::u16string& after);
    // The layer's undo: TRUE when the text changed.
    LRESULT StepHistory();

    ExceptionBarrier& Barrier;
    HWND Field;
    std::uint32_t TemplateStyle;
    WNDPROC Previous = nullptr;
    wchar_t PendingHigh = 0; // the first half of a typed surrogate pair
    FieldUndo History;
    unsigned Steps = 0; // undos carried out, so that a change seen afterwards can tell it was one
};

} // namespace merniks::win32
