#include "core/Extended.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

namespace {

constexpr std::string_view CommaLocaleFlag = "--comma-decimal-locale";

#if MERNIKS_HAS_HARDWARE_EXTENDED && !defined(MERNIKS_SOFTWARE_EXTENDED)
constexpr bool SoftwarePath = false;
#else
constexpr bool SoftwarePath = true;
#endif

// Names the run's conditions at its start (not while tests are only being listed).
class RunConditions : public ::testing::Environment {
public:
    void SetUp() override {
        const char* locale = std::setlocale(LC_ALL, nullptr);
        std::printf("locale %s, decimal point \"%s\", extended arithmetic in %s\n", locale,
                    std::localeconv()->decimal_point, SoftwarePath ? "software" : "x87 hardware");
    }
};

} // namespace

// Sets the locale of the environment the way the program does. With --comma-decimal-locale
// the run fails unless that locale could be set and uses "," as its decimal point.
int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    bool commaLocale = false;
    for (int i = 1; i < argc; ++i) {
        commaLocale = commaLocale || argv[i] == CommaLocaleFlag;
    }
    const char* locale = std::setlocale(LC_ALL, "");
    if (commaLocale) {
        const char* requested = std::getenv("LC_ALL");
        if (locale == nullptr) {
            std::fprintf(stderr, "the locale LC_ALL=%s could not be set\n",
                         requested ? requested : "");
            return EXIT_FAILURE;
        }
        if (std::strcmp(std::localeconv()->decimal_point, ",") != 0) {
            std::fprintf(stderr, "the locale %s writes \"%s\" as its decimal point, not \",\"\n",
                         locale, std::localeconv()->decimal_point);
            return EXIT_FAILURE;
        }
    }
    ::testing::AddGlobalTestEnvironment(new RunConditions);
    return RUN_ALL_TESTS();
}
