#pragma once

#include <string_view>

namespace merniks::win32 {

// The program cannot start: a message box says what failed and the system's reason for it
// (the last error), instead of an exit without a word.
void ReportStartFailure(std::wstring_view what, std::wstring_view caption);

} // namespace merniks::win32
