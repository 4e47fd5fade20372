/*
 * Two tables pin down the key rules: which chords copy, which count as commands, and for which
 * sources a refused change beeps. The rows call plain functions and share no state, so their order
 * does not matter.
 */
#include "platform/KeyRule.h"

#include <gtest/gtest.h>

namespace merniks {
namespace {

TEST(KeyRule, CtrlCAndCtrlInsertCopyAndNoOtherChord) {
    const struct {
        const char* name;
        // The flags stand in the order Ctrl, Shift, Alt, logo, and those left out are not held.
        KeyChord chord;
        bool copies;
        bool command;
    } rows[]{
        {"Ctrl+C", {ChordKey::C, true}, true, false},
        {"Ctrl+Insert", {ChordKey::Insert, true}, true, false},
        {"C", {ChordKey::C}, false, false},
        {"Insert", {ChordKey::Insert}, false, false},
        {"Ctrl+Shift+C", {ChordKey::C, true, true}, false, false},
        {"Shift+Insert (paste)", {ChordKey::Insert, false, true}, false, false},
        {"Ctrl+Alt+C (AltGr)", {ChordKey::C, true, false, true}, false, false},
        {"Ctrl+logo+C", {ChordKey::C, true, false, false, true}, false, false},
        {"Ctrl+another key", {ChordKey::Other, true}, false, false},
        {"Alt+C", {ChordKey::C, false, false, true}, false, true},
        {"Alt+digit", {ChordKey::Other, false, false, true}, false, true},
        {"Alt+Shift+digit", {ChordKey::Other, false, true, true}, false, true},
    };
    // Both questions are put to each chord, so a copy chord is also shown to be no command, and
    // Ctrl with Alt to be neither.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(IsCopyChord(row.chord), row.copies);
        EXPECT_EQ(IsCommandChord(row.chord), row.command);
    }
}

// Only the preedit text is silent among the user's sources; a refused Composed text beeps like
// typing.
TEST(KeyRule, EveryRefusalOfWhatTheUserDidBeepsButAComposition) {
    const struct {
        FieldSource source;
        bool beeps;
    } rows[]{{FieldSource::Typed, true},    {FieldSource::Pasted, true},
             {FieldSource::Dropped, true},  {FieldSource::Composed, true},
             {FieldSource::History, true},  {FieldSource::Accessibility, true},
             {FieldSource::Preedit, false}, {FieldSource::Program, false}};
    for (const auto& row : rows)
        EXPECT_EQ(RefusalBeeps(row.source), row.beeps) << "source " << static_cast<int>(row.source);
}

} // namespace
} // namespace merniks
