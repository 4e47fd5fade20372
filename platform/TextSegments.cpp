/*
 * Cuts a text into units and finds the unit at, before or after an offset. UnitBoundaries makes an
 * ascending list of offsets, and the other functions only search that list, so it must be made
 * again when the text changes. Two neighbouring entries are the start and end of one unit, with no
 * gaps between units.
 */
#include "platform/TextSegments.h"

#include <algorithm>

namespace merniks {

namespace {

bool IsSpace(char16_t c) {
    return c == u' ' || c == u'\t' || c == u'\u00A0' || c == u'\u3000' ||
           (c >= u'\u2000' && c <= u'\u200A') || c == u'\u202F' || c == u'\u205F';
}

bool EndsSentence(char16_t c) {
    return c == u'.' || c == u'!' || c == u'?' || c == u'\u2026';
}

} // namespace

std::vector<std::size_t> UnitBoundaries(std::u16string_view text, TextUnit unit,
                                        const std::vector<std::size_t>& clusters) {
    std::vector<std::size_t> found{0};
    if (text.empty())
        return found;
    bool terminated = false; // the last characters seen end a sentence
    bool spaced = false;     // and spaces have followed them
    char16_t before = 0;
    // Each cluster is judged by its first code unit; one past the text ends the list.
    for (const std::size_t at : clusters) {
        // A line has no inner boundary, so the loop ends at once and leaves 0 and the text's size.
        if (at >= text.size() || unit == TextUnit::Line)
            break;
        const char16_t here = text[at];
        if (at > 0) {
            const bool boundary = unit == TextUnit::Character ||
                                  (unit == TextUnit::Word && IsSpace(before) != IsSpace(here)) ||
                                  (unit == TextUnit::Sentence && !IsSpace(here) && spaced);
            if (boundary && at > found.back())
                found.push_back(at);
        }
        if (IsSpace(here)) {
            // Further spaces leave terminated as it was, so a run of them still counts: "Hi. Yo"
            // gives 0, 4, 6, while "3.5" is not split.
            spaced = terminated;
        } else {
            terminated = EndsSentence(here);
            spaced = false;
        }
        before = here;
    }
    found.push_back(text.size());
    return found;
}

TextSpan UnitAt(const std::vector<std::size_t>& boundaries, std::size_t offset) {
    if (boundaries.size() < 2 || offset > boundaries.back())
        return {offset, offset};
    // The last boundary not after offset, but at the end the unit before it.
    auto next = std::upper_bound(boundaries.begin(), boundaries.end(), offset);
    // With 0, 4, 6, offset 4 gives 4 to 6, and so does offset 6, which has no later boundary.
    if (next == boundaries.end())
        --next;
    return {*(next - 1), *next};
}

TextSpan UnitBefore(const std::vector<std::size_t>& boundaries, std::size_t offset) {
    const TextSpan at = UnitAt(boundaries, offset);
    if (at.Start == at.End || at.Start == 0)
        return {at.Start, at.Start};
    // Units touch, so the offset just below this start lies in the unit before.
    return UnitAt(boundaries, at.Start - 1);
}

TextSpan UnitAfter(const std::vector<std::size_t>& boundaries, std::size_t offset) {
    const TextSpan at = UnitAt(boundaries, offset);
    if (at.Start == at.End || at.End == boundaries.back())
        return {at.End, at.End};
    return UnitAt(boundaries, at.End);
}

} // namespace merniks
