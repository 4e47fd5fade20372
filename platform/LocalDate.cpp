/*
 * Turns the current time into a local calendar date through the C library.
 */
#include "platform/LocalDate.h"

#include <ctime>

namespace merniks {

CalendarDate GetLocalDate() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
#ifdef _WIN32
    localtime_s(&local, &now);
#else
    localtime_r(&now, &local);
#endif
    // tm_year 125 becomes 2025, tm_mon 0 becomes 1.
    return {local.tm_year + 1900, static_cast<char>(local.tm_mday),
            static_cast<char>(local.tm_mon + 1)};
}

} // namespace merniks
