// merniks-calc.exe writing to a console: its Russian texts show as written whatever the console's
// code page, read back from the console's own screen buffer.

#include "platform/win32/ProgramWindows.h"
#include "platform/win32/WideText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace merniks {
namespace {

// Gives the test process a fresh console on the chosen code page, runs the calculator twice
// against that console's screen buffer, then searches the buffer for both messages. The order
// matters: the buffer can be opened only once the console exists, and is read after both runs have
// ended.
std::wstring CalcPath() {
    wchar_t path[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring program(path);
    // Keeps the separator: C:\t\a.exe gives C:\t\merniks-calc.exe.
    return program.substr(0, program.find_last_of(L"\\/") + 1) + L"merniks-calc.exe";
}

// Runs merniks-calc.exe with this process's console as its standard handles.
DWORD RunOnConsole(const std::wstring& arguments, HANDLE console) {
    // The quotes keep a path with spaces in one piece. CreateProcessW may write into the command
    // line, hence a modifiable string.
    std::wstring commandLine = L"\"" + CalcPath() + L"\" " + arguments;
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    startup.hStdOutput = console;
    startup.hStdError = console;
    PROCESS_INFORMATION process{};
    // Handle inheritance must be on for the child to use the handles in startup.
    if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr,
                        &startup, &process))
        return static_cast<DWORD>(-1);
    WaitForSingleObject(process.hProcess, 30000);
    // -1 stands for a run with no status, which matches neither 0 nor 1 expected by the test. A
    // child still running after 30 seconds yields STILL_ACTIVE, 259.
    DWORD status = static_cast<DWORD>(-1);
    GetExitCodeProcess(process.hProcess, &status);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return status;
}

// Reads the whole grid as one string without line breaks, 80 by 25 cells giving 2000 characters,
// so a message wrapped at the right edge is still found whole.
std::wstring ScreenText(HANDLE console) {
    CONSOLE_SCREEN_BUFFER_INFO info{};
    GetConsoleScreenBufferInfo(console, &info);
    const DWORD cells = static_cast<DWORD>(info.dwSize.X) * static_cast<DWORD>(info.dwSize.Y);
    std::wstring text(cells, L' ');
    DWORD read = 0;
    ReadConsoleOutputCharacterW(console, text.data(), cells, COORD{0, 0}, &read);
    text.resize(read);
    return text;
}

class CalcConsole : public ::testing::TestWithParam<UINT> {};

TEST_P(CalcConsole, ShowsRussianOnAnyCodePage) {
    // A process can have one console at most, so AllocConsole would fail while an old one is
    // attached.
    FreeConsole();
    ASSERT_TRUE(AllocConsole());
    ASSERT_TRUE(SetConsoleOutputCP(GetParam()));
    // TRUE makes the handle inheritable; without it the child could not write through it.
    SECURITY_ATTRIBUTES inherited{sizeof inherited, nullptr, TRUE};
    // CONOUT$ names the console's active screen buffer even when this process's own output is
    // redirected.
    const HANDLE console =
        CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                    &inherited, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(console, INVALID_HANDLE_VALUE);
    // A result on standard output, the refusal on standard error.
    EXPECT_EQ(RunOnConsole(L"--direct --format csv 1e300", console), 0u);
    EXPECT_EQ(RunOnConsole(L"--vat 60 --sales-tax 40 1", console), 1u);
    const std::wstring screen = ScreenText(console);
    for (const std::wstring_view text :
         {std::wstring_view(L"переполнение,переполнение"),
          std::wstring_view(L"merniks-calc: Сумма процентных ставок не может превышать 100%")})
        EXPECT_NE(screen.find(text), std::wstring::npos)
            << win32::ToUtf8(text) << " not on the screen of code page " << GetParam();
    CloseHandle(console);
    FreeConsole();
}

// Page 866 has Cyrillic letters and 437 has none. The tests' names end in CodePage437 and
// CodePage866.
INSTANTIATE_TEST_SUITE_P(CodePages, CalcConsole, ::testing::Values(437u, 866u),
                         [](const auto& info) { return "CodePage" + std::to_string(info.param); });

} // namespace
} // namespace merniks
