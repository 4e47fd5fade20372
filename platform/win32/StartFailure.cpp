/*
 * Builds an error text from the caller's message and the system's description of the last error,
 * and shows it in a modal box.
 */
#include "platform/win32/StartFailure.h"

#include <windows.h>

#include <string>

namespace merniks::win32 {

void ReportStartFailure(std::wstring_view what, std::wstring_view caption) {
    // Read first, because the string work and API calls below may change the thread's last error.
    const DWORD error = GetLastError();
    std::wstring text(what);
    wchar_t* reason = nullptr;
    const DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, error, 0, reinterpret_cast<wchar_t*>(&reason), 0, nullptr);
    if (error != ERROR_SUCCESS && length > 0)
        text.append(L"\n\n").append(reason, length);
    if (reason != nullptr)
        LocalFree(reason);
    MessageBoxW(nullptr, text.c_str(), std::wstring(caption).c_str(), MB_OK | MB_ICONERROR);
}

} // namespace merniks::win32
