#pragma once

namespace merniks {

struct CalendarDate {
    int Year;
    char Day;   // 1..31
    char Month; // 1..12
};

// Today's date in the user's time zone, from the C library's clock.
CalendarDate GetLocalDate();

} // namespace merniks
