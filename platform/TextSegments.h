#pragma once

// Where a reader's units of a field's text begin and end: characters (whole grapheme clusters),
// words, sentences and the line. Decided here from the text alone, in one pass, so that every
// query over any text and offset is answered at once.

#include <cstddef>
#include <string_view>
#include <vector>

namespace merniks {

enum class TextUnit {
    Character,
    Word,     // a run of characters that are not spaces, or a run of spaces
    Sentence, // up to and including the spaces after a full stop, "!" or "?"
    Line,     // the whole text: a field has one line
};

struct TextSpan {
    std::size_t Start = 0;
    std::size_t End = 0;
    friend bool operator==(const TextSpan&, const TextSpan&) = default;
};

// The unit's boundaries in text, ascending, from 0 to text.size(); clusters: the text's
// grapheme-cluster boundaries likewise, which no unit splits.
std::vector<std::size_t> UnitBoundaries(std::u16string_view text, TextUnit unit,
                                        const std::vector<std::size_t>& clusters);

// The unit that holds offset (at the end of the text, the last one), the one before it and the
// one after it; an empty span at offset where there is none.
TextSpan UnitAt(const std::vector<std::size_t>& boundaries, std::size_t offset);
TextSpan UnitBefore(const std::vector<std::size_t>& boundaries, std::size_t offset);
TextSpan UnitAfter(const std::vector<std::size_t>& boundaries, std::size_t offset);

} // namespace merniks
