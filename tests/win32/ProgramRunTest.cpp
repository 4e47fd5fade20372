// merniks.exe itself, as built for users (its own C++ runtime, not the tests'): it starts, shows
// its main window, and ends cleanly when that window is closed.

#include "win32/ProgramWindows.h"

#include <gtest/gtest.h>

#include <string>

namespace merniks {
namespace {

using namespace testing;

// Keeps the path up to and including its last separator, so C:\out\tests.exe gives
// C:\out\merniks.exe.
std::wstring ProgramNextToThisOne() {
    wchar_t path[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring program(path);
    return program.substr(0, program.find_last_of(L"\\/") + 1) + L"merniks.exe";
}

struct Search {
    DWORD Process;
    HWND Found = nullptr;
};

// Returns null while the process has no visible top-level window, so the caller has to poll. The
// Search travels through LPARAM because a lambda used as a callback cannot capture.
HWND VisibleWindowOf(DWORD process) {
    Search search{process};
    EnumWindows(
        [](HWND window, LPARAM data) -> BOOL {
            auto* s = reinterpret_cast<Search*>(data);
            DWORD owner = 0;
            GetWindowThreadProcessId(window, &owner);
            if (owner != s->Process || !IsWindowVisible(window))
                return TRUE;
            s->Found = window;
            // FALSE ends the enumeration at the first match.
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.Found;
}

TEST(ProgramRun, ShowsItsWindowAndEndsWhenItIsClosed) {
    // The quotes keep a path with spaces in one piece. CreateProcessW may write to this buffer, so
    // it must be mutable.
    std::wstring command = L"\"" + ProgramNextToThisOne() + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    ASSERT_TRUE(CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr,
                               nullptr, &startup, &process))
        << "merniks.exe next to the test program";

    HWND frame = nullptr;
    // The 50 ms wait is also the pause between tries: about 15 seconds in all, cut short if the
    // process exits.
    for (int tries = 0; tries < 300 && frame == nullptr; ++tries) {
        if (WaitForSingleObject(process.hProcess, 50) == WAIT_OBJECT_0)
            break;
        frame = VisibleWindowOf(process.dwProcessId);
    }
    // EXPECT, not ASSERT, from here on: a failure must still reach the termination and the
    // CloseHandle calls below.
    EXPECT_NE(frame, nullptr) << "no window shown";
    if (frame != nullptr) {
        EXPECT_EQ(Utf8(WindowText(frame)), "Мерникс 2.0");
        PostMessageW(frame, WM_CLOSE, 0, 0);
    }

    const bool ended = WaitForSingleObject(process.hProcess, 15000) == WAIT_OBJECT_0;
    EXPECT_TRUE(ended) << "still running after its window was closed";
    if (!ended)
        TerminateProcess(process.hProcess, 1);
    // Starts at 1 so that a failed query cannot pass as a clean exit.
    DWORD status = 1;
    GetExitCodeProcess(process.hProcess, &status);
    EXPECT_EQ(status, 0u);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
}

} // namespace
} // namespace merniks
