#pragma once

class QAccessibleInterface;

namespace merniks::qt {

class DialogEdit;

// The accessible edit field: what the toolkit's own line edit offers a reader, but with the
// characters, words, sentences and line of its text found by the layer's units, which answer
// any query at once.
QAccessibleInterface* NewFieldAccessible(DialogEdit* edit);

} // namespace merniks::qt
