#pragma once

// What a key chord means to a dialog before any control sees it, the same on every backend: which
// chords copy the dialog's text, and that a chord with Alt is a command, never text. A backend
// reports the chord in these terms and carries out the answer.

#include "platform/FieldRule.h"

namespace merniks {

// The keys these rules name; every other key is Other.
enum class ChordKey { C, Insert, Other };

struct KeyChord {
    ChordKey Key = ChordKey::Other;
    bool Ctrl = false;
    bool Shift = false;
    bool Alt = false;
    bool Meta = false; // the logo key
};

// Ctrl+C and Ctrl+Insert copy, as in the classic edit and message box; Shift, Alt or the logo
// key with them make another chord.
bool IsCopyChord(const KeyChord& chord);

// A chord with Alt is a menu mnemonic or nothing, never typed text. Ctrl+Alt is not such a
// chord: some keyboards type with it (AltGr).
bool IsCommandChord(const KeyChord& chord);

// Whether a refused change to a field beeps. Every change the user made that the field rule
// refuses does, in a read-only field too, and so does a command chord that reaches a field with
// text (nothing took it: it is a typed key refused). A composition still in progress is silent:
// its commit is decided, and heard, when it comes.
bool RefusalBeeps(FieldSource source);

} // namespace merniks
