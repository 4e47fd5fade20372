/*
 * Measures UTF-16 text in one font and lists the offsets between its graphemes, counted in UTF-16
 * units.
 */
#include "platform/qt/QtFieldMetrics.h"

#include <QTextBoundaryFinder>

namespace merniks::qt {

double QtFieldMetrics::TextWidth(std::u16string_view text) const {
    return Metrics.horizontalAdvance(FromU16(text));
}

std::vector<std::size_t> QtFieldMetrics::Boundaries(std::u16string_view text) const {
    std::vector<std::size_t> boundaries{0};
    const QString string = FromU16(text);
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, string);
    for (qsizetype b = finder.toNextBoundary(); b > 0; b = finder.toNextBoundary())
        boundaries.push_back(static_cast<std::size_t>(b));
    // Closes the list at the text's end unless the finder already did; empty text gives just {0}.
    if (boundaries.back() != text.size())
        boundaries.push_back(text.size());
    return boundaries;
}

} // namespace merniks::qt
