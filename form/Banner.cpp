/*
 * Compares month and day with three consecutive dates, August 31 to September 2; the returned
 * views are of literals.
 */
#include "form/Banner.h"

namespace merniks {

std::string_view BannerFor(CalendarDate date) {
    if (date.Month == 8 && date.Day == 31)
        return "Завтра день рождения автора!";
    if (date.Month == 9 && date.Day == 1)
        return "Сегодня день рождения автора!";
    if (date.Month == 9 && date.Day == 2)
        return "Вчера был день рождения автора!";
    return {};
}

} // namespace merniks
