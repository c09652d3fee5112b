#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "analysis/PlayerRates.h"
#include "analysis/RangeDraws.h"
#include "core/Game.h"
#include "database/DrawDetails.h"

namespace kestrun {

// The draws are held 月曜 to 金曜: 0 is 月曜, 4 is 金曜.
inline constexpr int kDrawWeekdays = 5;

// The weekday of a "YYYY-MM-DD" date, 0 (月曜) to 4 (金曜); nothing for
// another text, a date that does not exist or a 土曜 or 日曜.
std::optional<int> DrawWeekday(std::string_view date);

// The appearance rates per weekday, position and digit (月曜 千の位 0 first),
// each over the draws of that weekday, 10 % under fair draws.
struct WeekdayRates {
    PlayerRateTable table;
    // Draws whose details give no 月曜–金曜 date: they are in no weekday.
    std::int64_t withoutWeekday = 0;
};

WeekdayRates CountWeekdayRates(const std::vector<RangeDraw>& draws, const DrawDetailsStore& details,
                               Game game);

} // namespace kestrun
