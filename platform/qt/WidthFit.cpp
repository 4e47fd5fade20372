/*
 * Cuts an insertion to the longest start that fits the room in pixels: a cheap bound on the length
 * comes first, the whole of what remains is measured next, and only then is the cut halved.
 */
#include "platform/qt/WidthFit.h"

#include <algorithm>

namespace merniks::qt {

namespace {

bool SplitsPair(const QString& text, qsizetype length) {
    return length > 0 && length < text.size() && text.at(length - 1).isHighSurrogate() &&
           text.at(length).isLowSurrogate();
}

} // namespace

qsizetype MostThatCouldFit(int room) {
    return qsizetype{std::max(0, room)} * 2 + 2;
}

qsizetype FittingInsertLength(const QFontMetrics& metrics, int room, const QString& head,
                              const QString& inserted, const QString& tail) {
    const auto fits = [&](qsizetype length) {
        return metrics.horizontalAdvance(head + inserted.left(length) + tail) <= room;
    };
    qsizetype high = std::min(inserted.size(), MostThatCouldFit(room));
    if (SplitsPair(inserted, high))
        --high;
    if (fits(high))
        return high;
    // low fits (or is nothing), high does not; a cut never falls inside a surrogate pair.
    qsizetype low = 0;
    while (high - low > 1) {
        qsizetype middle = low + (high - low) / 2;
        // A middle inside a pair moves past it; when that reaches high, already known not to fit,
        // only the pair lies between and low stands.
        if (SplitsPair(inserted, middle) && ++middle == high)
            break;
        if (fits(middle))
            low = middle;
        else
            high = middle;
    }
    return low;
}

} // namespace merniks::qt
