/*
 * Checks the banner's text on chosen days by running this same test binary again with a faked
 * clock. The parent test builds an environment holding the preloaded library, the faked time and
 * the expected text, then starts a child filtered down to the one test that reads the banner. The
 * child's exit code carries the verdict back, so the two tests depend on each other through the
 * variable and the filter.
 */
#include "resources/ControlIds.h"
#include "support/ProgramRunner.h"

#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <ostream>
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
// Null makes the Banner tests fail on their first assertion instead of being skipped.
constexpr const char* LibFaketime = nullptr;
#endif

// Runs inside the faked day only: the parent below starts it.
TEST(BannerOnTheDay, ShowsTheExpectedLine) {
    const char* expected = std::getenv(ExpectedVariable);
    // Only a missing variable skips. An empty one is a real expectation: on most days tried here
    // the banner has no text or a line, and both are compared.
    if (expected == nullptr)
        GTEST_SKIP() << "run by Banner.ShowsTheLineOfTheDay on a faked day";
    RunProgram([&](Robot& robot) { EXPECT_EQ(robot.Text(IdBanner), expected); });
}

struct Day {
    const char* name;
    const char* faked;    // a local time; the faked clock stands still there
    const char* timeZone; // nullptr: the machine's own
    const char* banner;
    friend void PrintTo(const Day& day, std::ostream* out) { *out << day.name; }
};

// Returns the child's exit code, 0 when its test passed, or -1 when it could not be started or
// waited for, or was ended by a signal.
int RunOnDay(const Day& day) {
    std::vector<std::string> variables;
    const char* preload = std::getenv("LD_PRELOAD");
    for (char** variable = environ; *variable != nullptr; ++variable) {
        const std::string_view name =
            std::string_view(*variable).substr(0, std::string_view(*variable).find('='));
        // Variables set again below are left out of the copy, so the child does not get two
        // entries of one name. TZ is replaced only when the day names a zone.
        if (name != "LD_PRELOAD" && name != "ASAN_OPTIONS" &&
            (day.timeZone == nullptr || name != "TZ"))
            variables.emplace_back(*variable);
    }
    variables.push_back(std::string("LD_PRELOAD=") + LibFaketime +
                        (preload != nullptr ? std::string(":") + preload : std::string()));
    variables.push_back(std::string("FAKETIME=") + day.faked);
    if (day.timeZone != nullptr)
        variables.push_back(std::string("TZ=") + day.timeZone);
    variables.push_back("FAKETIME_DONT_FAKE_MONOTONIC=1"); // Qt's timers keep real time
    variables.push_back(std::string(ExpectedVariable) + "=" + day.banner);
    // A sanitized build must accept the preloaded library ahead of its runtime.
    const char* asan = std::getenv("ASAN_OPTIONS");
    variables.push_back(std::string("ASAN_OPTIONS=") + (asan != nullptr ? asan : "") +
                        ":verify_asan_link_order=0");

    std::string self = std::filesystem::read_symlink("/proc/self/exe");
    // Must match the suite and test name above. It also keeps the child from running Banner and
    // starting children of its own.
    std::string filter = "--gtest_filter=BannerOnTheDay.ShowsTheExpectedLine";
    std::vector<char*> argv{self.data(), filter.data(), nullptr};
    // These pointers lead into the strings of variables, so nothing may be added to or changed in
    // that vector from here until the spawn.
    std::vector<char*> envp;
    for (std::string& variable : variables)
        envp.push_back(variable.data());
    envp.push_back(nullptr);

    pid_t child = 0;
    if (posix_spawn(&child, self.c_str(), nullptr, nullptr, argv.data(), envp.data()) != 0)
        return -1;
    int status = 0;
    // A child that crashes has not exited normally and gives -1, which no passing run returns.
    if (waitpid(child, &status, 0) != child || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

class Banner : public ::testing::TestWithParam<Day> {};

TEST_P(Banner, ShowsTheLineOfTheDay) {
    // Has to come first: RunOnDay appends LibFaketime to a string, which is undefined for a null
    // pointer.
    ASSERT_NE(LibFaketime, nullptr) << "built without libfaketime: the day cannot be set";
    const Day& day = GetParam();
    EXPECT_EQ(RunOnDay(day), 0) << "on " << day.faked << " the banner should read \"" << day.banner
                                << "\"";
}

// The far time zones put the local date a day away from the UTC one.
INSTANTIATE_TEST_SUITE_P(
    Days, Banner,
    ::testing::Values(
        Day{"TwoDaysBefore", "2026-08-30 12:00:00", nullptr, ""},
        Day{"DayBefore", "2026-08-31 12:00:00", nullptr, "Завтра день рождения автора!"},
        Day{"OnTheDay", "2026-09-01 12:00:00", nullptr, "Сегодня день рождения автора!"},
        Day{"DayAfter", "2026-09-02 12:00:00", nullptr, "Вчера был день рождения автора!"},
        Day{"TwoDaysAfter", "2026-09-03 12:00:00", nullptr, ""},
        Day{"InMarch", "2026-03-15 12:00:00", nullptr, ""},
        Day{"OnTheDayYearsLater", "2031-09-01 12:00:00", nullptr, "Сегодня день рождения автора!"},
        Day{"OnTheDayJustAfterMidnightAheadOfUtc", "2026-09-01 00:30:00", "Pacific/Kiritimati",
            "Сегодня день рождения автора!"},
        Day{"DayBeforeLateInTheEveningBehindUtc", "2026-08-31 23:30:00", "Pacific/Pago_Pago",
            "Завтра день рождения автора!"}),
    [](const ::testing::TestParamInfo<Day>& info) { return std::string(info.param.name); });

} // namespace
} // namespace merniks
