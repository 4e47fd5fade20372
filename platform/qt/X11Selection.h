#pragma once

#include <QString>

#include <chrono>
#include <optional>

namespace merniks::qt {

enum class X11Selection { Clipboard, Primary };

// The text another program holds in an X selection, asked of its owner once, in the first form
// it has of UTF8_STRING, text/plain;charset=utf-8, text/plain and STRING: a later form is asked
// for only after the owner has refused the one before, so an owner that never answers costs one
// wait, never more. A leading byte-order mark is kept whatever the form. Empty when there is no
// owner, it refused every form or did not answer in time; none when the display cannot be
// reached this way.
std::optional<QString> ReadX11Selection(X11Selection which, std::chrono::milliseconds patience);

} // namespace merniks::qt
