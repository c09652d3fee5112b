#include "database/DrawCalendar.h"

#include <ctime>

#include "core/text/Format.h"

namespace kestrun {

namespace {

using namespace std::chrono;

constexpr hours kJapanOffset{9};
constexpr minutes kDrawTime = hours{18} + minutes{45};

bool IsDrawDay(sys_days day)
{
    const weekday weekDay{day};
    if (weekDay == Saturday || weekDay == Sunday) {
        return false;
    }
    const year_month_day date{day};
    const bool yearEnd = date.month() == December && date.day() == 31d;
    const bool newYear = date.month() == January && date.day() <= 3d;
    return !yearEnd && !newYear;
}

} // namespace

std::string LatestDrawDate(system_clock::time_point now)
{
    // The Japanese calendar day and time of day, with the day starting at the
    // draw: before 18:45 today's draw has not taken place yet.
    const auto japan = time_point_cast<minutes>(now) + kJapanOffset - kDrawTime;
    sys_days day = floor<days>(japan);
    while (!IsDrawDay(day)) {
        day -= days{1};
    }
    const year_month_day date{day};
    return Format("%04d-%02u-%02u", static_cast<int>(date.year()), static_cast<unsigned>(date.month()),
                  static_cast<unsigned>(date.day()));
}

bool NewerResultsDue(std::string_view newestStoredDate, system_clock::time_point now)
{
    // ISO dates compare as texts.
    return newestStoredDate.empty() || newestStoredDate < LatestDrawDate(now);
}

std::string LocalMinuteText(system_clock::time_point time)
{
    const std::time_t seconds = system_clock::to_time_t(time);
    std::tm local{};
    localtime_r(&seconds, &local);
    return Format("%04d-%02d-%02d %02d:%02d", local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                  local.tm_hour, local.tm_min);
}

} // namespace kestrun
