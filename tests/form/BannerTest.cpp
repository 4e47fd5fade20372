#include "resources/ControlIds.h"
#include "support/ProgramRunner.h"

#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

extern char** environ;

namespace merniks {
namespace {

using testing::RunProgram;

// The child runs with libfaketime preloaded, so the program's own reading of the local date sees
// the day we choose.
constexpr const char* ExpectedVariable = "MERNIKS_EXPECTED_BANNER";
#ifdef MERNIKS_LIBFAKETIME
constexpr const char* LibFaketime = MERNIKS_LIBFAKETIME;
#else
constexpr const char* LibFaketime = nullptr;
#endif

// Runs inside the faked day only: the parent below starts it.
TEST(BannerOnTheDay, ShowsTheExpectedLine) {
    const char* expected = std::getenv(ExpectedVariable);
    if (expected == nullptr)
        GTEST_SKIP() << "run by Banner.ShowsTheLineOfTheDay on a faked day";
    RunProgram([&](Robot& robot) { EXPECT_EQ(robot.Text(IdBanner), expected); });
}

struct Day {
    const char* faked; // a local time; the faked clock stands still there
    const char* banner;
};

int RunOnDay(const Day& day) {
    std::vector<std::string> variables;
    const char* preload = std::getenv("LD_PRELOAD");
    for (char** variable = environ; *variable != nullptr; ++variable) {
        const std::string_view name =
            std::string_view(*variable).substr(0, std::string_view(*variable).find('='));
        if (name != "LD_PRELOAD" && name != "ASAN_OPTIONS")
            variables.emplace_back(*variable);
    }
    variables.push_back(std::string("LD_PRELOAD=") + LibFaketime +
                        (preload != nullptr ? std::string(":") + preload : std::string()));
    variables.push_back(std::string("FAKETIME=") + day.faked);
    variables.push_back("FAKETIME_DONT_FAKE_MONOTONIC=1"); // Qt's timers keep real time
    variables.push_back(std::string(ExpectedVariable) + "=" + day.banner);
    // A sanitized build must accept the preloaded library ahead of its runtime.
    const char* asan = std::getenv("ASAN_OPTIONS");
    variables.push_back(std::string("ASAN_OPTIONS=") + (asan != nullptr ? asan : "") +
                        ":verify_asan_link_order=0");

    std::string self = std::filesystem::read_symlink("/proc/self/exe");
    std::string filter = "--gtest_filter=BannerOnTheDay.ShowsTheExpectedLine";
    std::vector<char*> argv{self.data(), filter.data(), nullptr};
    std::vector<char*> envp;
    for (std::string& variable : variables)
        envp.push_back(variable.data());
    envp.push_back(nullptr);

    pid_t child = 0;
    if (posix_spawn(&child, self.c_str(), nullptr, nullptr, argv.data(), envp.data()) != 0)
        return -1;
    int status = 0;
    if (waitpid(child, &status, 0) != child || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

TEST(Banner, ShowsTheLineOfTheDay) {
    ASSERT_NE(LibFaketime, nullptr) << "built without libfaketime: the day cannot be set";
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
