#include "platform/FieldRule.h"

#include "platform/ResourceTypes.h"

#include <algorithm>
#include <cmath>

namespace merniks {

namespace {

bool IsHighSurrogate(char16_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}

bool IsLowSurrogate(char16_t unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

bool AllAsciiDigits(std::u16string_view text) {
    return std::all_of(text.begin(), text.end(), [](char16_t c) { return c >= u'0' && c <= u'9'; });
}

// A single-line field keeps what comes before the first line break of an insertion.
std::u16string_view FirstLine(std::u16string_view text) {
    return text.substr(0, std::min(text.find(u'\r'), text.find(u'\n')));
}

// A comma-decimal locale's keypad has a comma for its decimal key and no point: the key means
// the point that numbers are read with.
std::u16string KeypadDecimals(std::u16string_view text) {
    std::u16string read(text);
    std::replace(read.begin(), read.end(), u',', u'.');
    return read;
}

bool TakesOnlyDigits(FieldSource source) {
    return source == FieldSource::Typed || source == FieldSource::Composed ||
           source == FieldSource::Preedit || source == FieldSource::Accessibility;
}

// The longest start of inserted, ending on a grapheme boundary, that fits the room between head
// and tail. Nothing longer than could ever fit is looked at, so a megabyte costs a few
// measurements of a short text.
std::size_t FittingLength(std::u16string_view head, std::u16string_view inserted,
                          std::u16string_view tail, const FieldMetrics& metrics) {
    const double room = metrics.Room();
    std::u16string candidate;
    const auto fits = [&](std::size_t length) {
        candidate.assign(head);
        candidate.append(inserted.substr(0, length));
        candidate.append(tail);
        return metrics.TextWidth(candidate) <= room;
    };
    const std::size_t most = MostThatCouldFit(room);
    // Two units past the cap keep the boundaries up to the cap true to the whole text: whether a
    // boundary falls before a unit depends on that unit, which may be half of a pair.
    const std::u16string_view looked = inserted.substr(0, most + 2);
    std::vector<std::size_t> boundaries = metrics.Boundaries(looked);
    const bool whole = looked.size() == inserted.size();
    std::erase_if(boundaries,
                  [&](std::size_t b) { return b > most || (!whole && b == looked.size()); });
    if (boundaries.empty() || boundaries.front() != 0)
        boundaries.insert(boundaries.begin(), 0);
    // boundaries[low] fits (or is nothing); find the last one that does.
    std::size_t low = 0;
    std::size_t high = boundaries.size();
    while (high - low > 1) {
        const std::size_t middle = low + (high - low) / 2;
        if (fits(boundaries[middle]))
            low = middle;
        else
            high = middle;
    }
    return boundaries[low];
}

} // namespace

FieldFlags FieldFlagsOf(std::uint32_t style, bool readOnly) {
    return {HasStyle(style, DigitsOnly), HasStyle(style, NoAutoHScroll), readOnly};
}

int FieldEdgeWidth(std::uint32_t style) {
    const int edge = HasStyle(style, ClientEdge) ? 2 : HasStyle(style, Border) ? 1 : 0;
    return edge + (HasStyle(style, StaticEdge) ? 1 : 0);
}

// The classic single-line edit lays its text out one pixel inside its client area on each
// side, with no further margin for the dialog's font, and takes a text while its width fits
// what is left: 14 of the dialog font's 6-pixel digits in the amount field's 86-pixel client
// area, 3 in a rate field's 24. Every backend's room is its client width less the same margin.
double FieldRoom(double clientWidth) {
    constexpr double FieldTextMargin = 1;
    return clientWidth - 2 * FieldTextMargin;
}

std::vector<std::size_t> FieldMetrics::Boundaries(std::u16string_view text) const {
    std::vector<std::size_t> boundaries{0};
    for (std::size_t i = 1; i <= text.size(); ++i)
        if (i == text.size() || !(IsHighSurrogate(text[i - 1]) && IsLowSurrogate(text[i])))
            boundaries.push_back(i);
    return boundaries;
}

// A character that shows takes at least one unit, so no more characters than the room has units
// can ever fit; two code units each leave room for characters outside the basic plane.
std::size_t MostThatCouldFit(double room) {
    if (!(room > 0))
        return 2;
    const double units = std::floor(room);
    constexpr double Largest = 1e15;
    return static_cast<std::size_t>(std::min(units, Largest)) * 2 + 2;
}

FieldResult DecideFieldChange(const FieldFlags& flags, const FieldState& before,
                              const FieldChange& change, const FieldMetrics& metrics) {
    const std::u16string_view text = before.Text;
    const std::size_t from = std::min(change.From, text.size());
    const std::size_t to = std::clamp(change.To, from, text.size());
    const FieldResult refused{true, before.Text, before.SelectionEnd, false};
    const auto replaced = [&](std::u16string_view inserted) {
        std::u16string result(text.substr(0, from));
        result.append(inserted);
        result.append(text.substr(to));
        return FieldResult{false, std::move(result), from + inserted.size(),
                           inserted.size() < change.Inserted.size()};
    };

    if (change.Source == FieldSource::Program)
        return replaced(change.Inserted);
    if (flags.ReadOnly)
        return refused;
    if (change.Source == FieldSource::History)
        return replaced(change.Inserted);

    const std::u16string keyed =
        change.FromTouchKeypad && change.Source == FieldSource::Typed && !flags.DigitsOnly
            ? KeypadDecimals(change.Inserted)
            : std::u16string();
    std::u16string_view inserted = FirstLine(keyed.empty() ? change.Inserted : keyed);
    if (flags.DigitsOnly && TakesOnlyDigits(change.Source) && !AllAsciiDigits(inserted))
        return refused;
    if (flags.FitToWidth && !inserted.empty())
        inserted = inserted.substr(
            0, FittingLength(text.substr(0, from), inserted, text.substr(to), metrics));
    if (inserted.empty() && from == to && !change.Inserted.empty())
        return refused;
    return replaced(inserted);
}

} // namespace merniks
