/*
 * Answers questions about key chords and refused changes from their arguments alone, holding no
 * state.
 */
#include "platform/KeyRule.h"

namespace merniks {

bool IsCopyChord(const KeyChord& chord) {
    return chord.Ctrl && !chord.Shift && !chord.Alt && !chord.Meta &&
           (chord.Key == ChordKey::C || chord.Key == ChordKey::Insert);
}

bool IsCommandChord(const KeyChord& chord) {
    return chord.Alt && !chord.Ctrl;
}

bool RefusalBeeps(FieldSource source) {
    switch (source) {
    case FieldSource::Typed:
    case FieldSource::Pasted:
    case FieldSource::Dropped:
    case FieldSource::Composed:
    case FieldSource::History:
    case FieldSource::Accessibility:
        return true;
    case FieldSource::Preedit:
    case FieldSource::Program:
        return false;
    }
    // Reached only by a value outside the enumerators; with no default above, compilers can warn
    // of an enumerator left out.
    return false;
}

} // namespace merniks
