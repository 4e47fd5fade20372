#pragma once

// How much of an insertion an edit field without auto-scroll can take: the longest start of the
// inserted text that, between the text before and after it, fits the room.

#include <QFontMetrics>
#include <QString>

namespace merniks::qt {

// A character that shows takes at least one pixel, so no more characters than the room has
// pixels can ever fit; two code units each leave room for characters outside the basic plane.
qsizetype MostThatCouldFit(int room);

// Insertions longer than could ever fit are cut to that before anything is measured, and the
// rest is found by halving, in a few measurements whatever the length.
qsizetype FittingInsertLength(const QFontMetrics& metrics, int room, const QString& head,
                              const QString& inserted, const QString& tail);

} // namespace merniks::qt
