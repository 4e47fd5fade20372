#include "resources/ControlIds.h"
#include "support/ProgramRunner.h"

#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace merniks {
namespace {

using testing::RunProgram;

// The program runs under faketime, so its own reading of the local date sees the day we choose.
constexpr const char* ExpectedVariable = "MERNIKS_EXPECTED_BANNER";

// Runs inside the faked day only: the parent below starts it.
TEST(BannerOnTheDay, ShowsTheExpectedLine) {
    const char* expected = std::getenv(ExpectedVariable);
    if (expected == nullptr)
        GTEST_SKIP() << "run by Banner.ShowsTheLineOfTheDay under faketime";
    RunProgram([&](Robot& robot) { EXPECT_EQ(robot.Text(IdBanner), expected); });
}

struct Day {
    const char* faked; // a local time as faketime takes it
    const char* banner;
};

int RunOnDay(const Day& day) {
    std::vector<std::string> variables;
    for (char** variable = environ; *variable != nullptr; ++variable)
        variables.emplace_back(*variable);
    variables.push_back(std::string(ExpectedVariable) + "=" + day.banner);
    variables.push_back("FAKETIME_DONT_FAKE_MONOTONIC=1"); // Qt's timers keep real time
    // A sanitized build must accept the preloaded faketime library ahead of its runtime.
    const char* asan = std::getenv("ASAN_OPTIONS");
    variables.push_back(std::string("ASAN_OPTIONS=") + (asan != nullptr ? asan : "") +
                        ":verify_asan_link_order=0");

    std::vector<std::string> arguments{"faketime", "-f", std::string("@") + day.faked,
                                       std::filesystem::read_symlink("/proc/self/exe"),
                                       "--gtest_filter=BannerOnTheDay.ShowsTheExpectedLine"};
    std::vector<char*> argv;
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (std::string& variable : variables)
        envp.push_back(variable.data());
    envp.push_back(nullptr);

    pid_t child = 0;
    if (posix_spawnp(&child, "faketime", nullptr, nullptr, argv.data(), envp.data()) != 0)
        return -1;
    int status = 0;
    if (waitpid(child, &status, 0) != child || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

TEST(Banner, ShowsTheLineOfTheDay) {
    const std::vector<Day> days{
        {"2026-08-30 12:00:00", ""},
        {"2026-08-31 12:00:00", "Завтра день рождения автора!"},
        {"2026-09-01 12:00:00", "Сегодня день рождения автора!"},
        {"2026-09-02 12:00:00", "Вчера был день рождения автора!"},
        {"2026-09-03 12:00:00", ""},
        {"2026-03-15 12:00:00", ""},
        {"2031-09-01 12:00:00", "Сегодня день рождения автора!"},
    };
    for (const Day& day : days)
        EXPECT_EQ(RunOnDay(day), 0)
            << "on " << day.faked << " the banner should read \"" << day.banner << "\"";
}

} // namespace
} // namespace merniks
