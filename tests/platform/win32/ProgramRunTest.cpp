// merniks.exe itself, as built for users (its own C++ runtime, not the tests'): it starts, shows
// its main window, computes what the tests' build of the same code computes, and ends cleanly
// when that window is closed.

#include "core/NumberText.h"
#include "core/Tax.h"
#include "platform/win32/ProgramWindows.h"
#include "platform/win32/WideText.h"
#include "platform/win32/WindowTexts.h"
#include "resources/ControlIds.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace merniks {
namespace {

using namespace testing;

std::wstring ProgramNextToThisOne() {
    wchar_t path[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring program(path);
    return program.substr(0, program.find_last_of(L"\\/") + 1) + L"merniks.exe";
}

// Carries the wanted number into an enumeration callback and the window back out. Process holds a
// process ID for VisibleWindowOf but a control ID for ControlIn; Found stays null when nothing
// matches.
struct Search {
    DWORD Process;
    HWND Found = nullptr;
};

// Takes the first visible top-level window of the process. Stopping early makes EnumWindows itself
// return FALSE, so the result is read from Found. Before the program shows a window this gives
// null, and the caller tries again.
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
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.Found;
}

// EnumChildWindows also visits children of children, so a control on the form is found from the
// frame; GetDlgItem would look at direct children only.
HWND ControlIn(HWND top, int id) {
    Search search{static_cast<DWORD>(id)};
    EnumChildWindows(
        top,
        [](HWND window, LPARAM data) -> BOOL {
            auto* s = reinterpret_cast<Search*>(data);
            if (GetDlgCtrlID(window) != static_cast<int>(s->Process))
                return TRUE;
            s->Found = window;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.Found;
}

// Another process's control: its text through the message, which the system carries across.
std::string TextOf(HWND control) {
    wchar_t text[256] = {};
    DWORD_PTR length = 0;
    // The time limit keeps a hung program from blocking the test. The result is the number of
    // characters copied, without the terminator, and the buffer holds at most 255 of them.
    SendMessageTimeoutW(control, WM_GETTEXT, std::size(text), reinterpret_cast<LPARAM>(text),
                        SMTO_ABORTIFHUNG, 5000, &length);
    return win32::ToUtf8(std::wstring_view(text, length));
}

// The form's defaults: mixed, both taxes on, 20 % and 5 %.
void ExpectSameResults(HWND frame, const char* amount) {
    SCOPED_TRACE(amount);
    HWND edit = ControlIn(frame, IdAmountEdit);
    // ASSERT leaves only this function, so the caller still goes on to its next amount.
    ASSERT_NE(edit, nullptr);
    // Widening character by character is enough because the amounts are plain ASCII.
    const std::wstring wide(amount, amount + std::char_traits<char>::length(amount));
    DWORD_PTR ignored = 0;
    SendMessageTimeoutW(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(wide.c_str()),
                        SMTO_ABORTIFHUNG, 5000, &ignored);
    // Sends the form what a click on the button would: the command with BN_CLICKED in the high
    // word and the button's handle. Sent rather than posted, it returns once the form has handled
    // it, so the fields can be read next.
    SendMessageTimeoutW(GetParent(edit), WM_COMMAND, MAKEWPARAM(CommandCalculate, BN_CLICKED),
                        reinterpret_cast<LPARAM>(ControlIn(frame, IdCalculateButton)),
                        SMTO_ABORTIFHUNG, 5000, &ignored);

    // The expected values start from the same text the edit field got. For "100" the direct fields
    // are 100.00, 20.00, 6.00 and 126.00, the 5 % being taken of 120.
    const double value = ReadNumber(amount);
    const TaxBreakdown direct = ComputeDirect(value, {0.2, 0.05}, {true, true});
    const TaxBreakdown reverse = ComputeReverse(value, {0.2, 0.05}, {true, true});
    const std::vector<std::pair<int, double>> fields{
        {IdDirectSum, direct.Net},
        {IdDirectVat, direct.Vat},
        {IdDirectSalesTax, direct.SalesTax},
        {IdDirectTotal, direct.Gross},
        {IdReverseSum, reverse.Net},
        {IdReverseVat, reverse.Vat},
        {IdReverseSalesTax, reverse.SalesTax},
        {IdReverseTotal, reverse.Gross},
    };
    // Compared as formatted text, so rounding and number writing are checked along with the
    // arithmetic.
    for (const auto& [id, expected] : fields)
        EXPECT_EQ(TextOf(ControlIn(frame, id)), FormatMoney(expected)) << "control " << id;
}

TEST(ProgramRun, ShowsItsWindowAndEndsWhenItIsClosed) {
    // The quotes keep a path with spaces in one piece. CreateProcessW may write into the command
    // line, so it needs this modifiable string.
    std::wstring command = L"\"" + ProgramNextToThisOne() + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    ASSERT_TRUE(CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr,
                               nullptr, &startup, &process))
        << "merniks.exe next to the test program";

    HWND frame = nullptr;
    for (int tries = 0; tries < 300 && frame == nullptr; ++tries) {
        // The wait is both the pause between tries, 300 of 50 ms or about 15 seconds in all, and
        // the way out when the program ends before showing a window.
        if (WaitForSingleObject(process.hProcess, 50) == WAIT_OBJECT_0)
            break;
        frame = VisibleWindowOf(process.dwProcessId);
    }
    // Not fatal, because the process must still be ended and its handles closed below.
    EXPECT_NE(frame, nullptr) << "no window shown";
    if (frame != nullptr) {
        EXPECT_EQ(win32::ToUtf8(win32::TextOf(frame)), "Мерникс 2.0");
        // Cents, and amounts past what the runtime's own printf writes exactly.
        for (const char* amount : {"100", "0.07", "98765432109.87", "9.87654321e20"})
            ExpectSameResults(frame, amount);
        PostMessageW(frame, WM_CLOSE, 0, 0);
    }

    const bool ended = WaitForSingleObject(process.hProcess, 15000) == WAIT_OBJECT_0;
    EXPECT_TRUE(ended) << "still running after its window was closed";
    // Also reached when no window appeared and so no close was posted; the program is not left
    // running after the test.
    if (!ended)
        TerminateProcess(process.hProcess, 1);
    // Starts as a failure, so the check below cannot pass if the exit code is not read.
    DWORD status = 1;
    GetExitCodeProcess(process.hProcess, &status);
    EXPECT_EQ(status, 0u);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
}

} // namespace
} // namespace merniks
