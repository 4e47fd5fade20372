/*
 * Tells terminals from other streams and writes text to either. On Windows both functions rest on
 * ConsoleOf: a console gets UTF-16 through its own call, past the stream's buffer, and anything
 * else gets the bytes. On other systems the bytes go to the stream and may wait in its buffer
 * until a flush.
 */
#include "cli/ConsoleText.h"

#ifdef _WIN32
#include <windows.h>

#include <cerrno>
#include <io.h>
#include <string>
#else
#include <unistd.h>
#endif

namespace merniks {

#ifdef _WIN32

namespace {

// The console behind stream, or null: _isatty would also take the NUL device for one.
HANDLE ConsoleOf(std::FILE* stream) {
    const int fd = _fileno(stream);
    if (fd < 0)
        return nullptr;
    const auto handle = reinterpret_cast<HANDLE>(_get_osfhandle(fd));
    DWORD mode = 0;
    if (handle == INVALID_HANDLE_VALUE || !GetConsoleMode(handle, &mode))
        return nullptr;
    return handle;
}

} // namespace

bool IsTerminal(std::FILE* stream) {
    return ConsoleOf(stream) != nullptr;
}

bool WriteText(std::FILE* stream, std::string_view text) {
    const HANDLE console = ConsoleOf(stream);
    if (!console)
        return std::fwrite(text.data(), 1, text.size(), stream) == text.size();
    // MultiByteToWideChar fails on a length of 0.
    if (text.empty())
        return true;
    // Text already in the stream's buffer must reach the console first, or it would show after
    // this text.
    if (std::fflush(stream) != 0)
        return false;
    // Invalid UTF-8 becomes U+FFFD.
    const int size = static_cast<int>(text.size());
    const int wide = MultiByteToWideChar(CP_UTF8, 0, text.data(), size, nullptr, 0);
    std::wstring converted(static_cast<std::size_t>(wide), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), size, converted.data(), wide);
    DWORD written = 0;
    if (!WriteConsoleW(console, converted.data(), static_cast<DWORD>(wide), &written, nullptr) ||
        written != static_cast<DWORD>(wide)) {
        // WriteConsoleW does not set errno, which callers read for the reason.
        errno = EIO;
        return false;
    }
    return true;
}

#else

bool IsTerminal(std::FILE* stream) {
    const int fd = fileno(stream);
    return fd >= 0 && isatty(fd) == 1;
}

bool WriteText(std::FILE* stream, std::string_view text) {
    return std::fwrite(text.data(), 1, text.size(), stream) == text.size();
}

#endif

} // namespace merniks
