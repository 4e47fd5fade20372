#pragma once

#include "platform/LocalDate.h"

#include <string_view>

namespace merniks {

// The birthday line for a day; empty on every day but three. The year plays no part.
std::string_view BannerFor(CalendarDate date);

} // namespace merniks
