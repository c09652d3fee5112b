#pragma once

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
// each over the draws of that weekday, 10 % under fair draws. Draws whose
// details give no 月曜–金曜 date are in no weekday; the table's note counts
// them: "月〜金の日付がない回（3回）は曜日別に数えて
// いません。".
PlayerRateTable CountWeekdayRates(const std::vector<RangeDraw>& draws, const DrawDetailsStore& details,
                                  Game game);

} // namespace kestrun
