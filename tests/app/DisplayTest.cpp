// Started where no window can be shown, the program says why in one line and exits with 1.

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

struct Outcome {
    int ExitStatus = -1;
    std::string Output;
};

// The program with this environment for its display, its stdout and stderr together.
Outcome RunProgram(const std::string& display) {
    const std::string command = "env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u XDG_SESSION_TYPE " +
                                display + " '" MERNIKS_PROGRAM "' 2>&1";
    Outcome outcome;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr)
        return outcome;
    std::array<char, 256> chunk;
    while (std::fgets(chunk.data(), chunk.size(), pipe) != nullptr)
        outcome.Output += chunk.data();
    const int status = pclose(pipe);
    outcome.ExitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return outcome;
}

// A display number whose server socket is not there.
std::string MissingDisplay() {
    for (int number = 4000;; ++number)
        if (!std::filesystem::exists("/tmp/.X11-unix/X" + std::to_string(number)))
            return ":" + std::to_string(number);
}

TEST(Display, WithoutAWindowToShowTheProgramSaysWhyAndExitsWithOne) {
    const std::string missing = MissingDisplay();
    struct Case {
        std::string environment;
        std::string message;
    };
    const std::vector<Case> cases{
        {"-u DISPLAY", "merniks: Негде показать окно программы: не задан ни DISPLAY, ни "
                       "WAYLAND_DISPLAY.\n"},
        {"DISPLAY=" + missing, "merniks: Не удалось открыть экран «" + missing + "».\n"},
        {"DISPLAY=" + missing + ".0", "merniks: Не удалось открыть экран «" + missing + ".0».\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.environment);
        const Outcome outcome = RunProgram(c.environment);
        EXPECT_EQ(outcome.ExitStatus, 1);
        EXPECT_EQ(outcome.Output, c.message);
    }
}

} // namespace
