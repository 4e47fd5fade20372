#pragma once

// What an edit field holds after any change to its text, whatever path the change took. Each
// backend reports the change and measures text in the field's font; this decides.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace merniks {

// Where a change to a field's text came from; every path a backend has maps to one of these.
enum class FieldSource {
    Typed,
    Pasted,
    Dropped,
    Composed,      // an input method's or a compose sequence's commit
    Preedit,       // an input method's composition in progress
    History,       // undo, redo
    Accessibility, // a screen reader, voice input, an on-screen keyboard
    Program,       // text the program sets
};

// The control's template style that bears on its text, and whether it is read-only now.
struct FieldFlags {
    bool DigitsOnly = false;
    bool FitToWidth = false; // no auto-scroll: the field takes only what its width shows
    bool ReadOnly = false;
};

FieldFlags FieldFlagsOf(std::uint32_t style, bool readOnly);

// The edges the template's style gives a field on each side, in pixels, between its outer
// rectangle and its client area: a plain border is one, a client edge two (it takes the
// border's place), a static edge one more.
int FieldEdgeWidth(std::uint32_t style);

// The width the text of a field may take inside its client area. Every backend measures the
// client area its own way; the margins inside it are the layer's, so that the same font gives
// the same capacity everywhere.
double FieldRoom(double clientWidth);

// What the backend measures in the field's own font, in its own units (pixels).
class FieldMetrics {
public:
    virtual double TextWidth(std::u16string_view text) const = 0;
    // The width inside the field's border and the toolkit's own padding, where text is drawn.
    virtual double ClientWidth() const = 0;
    // Grapheme-cluster boundaries of text (the platform's text boundary finder), ascending,
    // including 0 and text.size(); the default gives code-point boundaries.
    virtual std::vector<std::size_t> Boundaries(std::u16string_view text) const;

    double Room() const { return FieldRoom(ClientWidth()); }

protected:
    FieldMetrics() = default;
    FieldMetrics(const FieldMetrics&) = default;
    FieldMetrics& operator=(const FieldMetrics&) = default;
    ~FieldMetrics() = default;
};

struct FieldState {
    std::u16string Text;
    std::size_t SelectionStart = 0, SelectionEnd = 0;
};

// Text[From, To) of the field's text before the change is replaced by Inserted.
struct FieldChange {
    FieldSource Source = FieldSource::Typed;
    std::size_t From = 0, To = 0;
    std::u16string Inserted;
    // Typed on a touch screen's own keypad, whose decimal key may be the locale's comma.
    bool FromTouchKeypad = false;
};

struct FieldResult {
    bool Refused = false; // nothing changes (beep where the platform does)
    std::u16string Text;  // what the field holds afterwards
    std::size_t Caret = 0;
    bool Cut = false; // part of Inserted was left out
};

// Read-only refuses every change but the program's; a field that takes more than digits takes a
// comma typed on a touch keypad as its decimal point (a keyboard's comma stays a comma);
// digits-only refuses non-digits typed, composed or written through accessibility (a paste or a
// drop still goes in); a line break ends an insertion; without auto-scroll only the longest start
// of the insertion that fits, cut between grapheme clusters, goes in. Undo and redo restore a text
// the field held, as it was; the program's text is taken whole.
FieldResult DecideFieldChange(const FieldFlags& flags, const FieldState& before,
                              const FieldChange& change, const FieldMetrics& metrics);

// The most UTF-16 code units that could ever fit the room (the cap a native limit may use).
std::size_t MostThatCouldFit(double room);

} // namespace merniks
