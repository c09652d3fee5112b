/*
 * Checks which draw date counts as the latest at a given moment and whether newer results are due.
 * Times are given in UTC and judged in Japan time, so the calendar day can differ between the two;
 * the cases sit on either side of the draw time, a weekend and the New Year break.
 */
#include <chrono>
#include <gtest/gtest.h>
#include <string>

#include "database/DrawCalendar.h"

namespace kestrun {
namespace {

using namespace std::chrono;

// A time given in UTC; Japan is nine hours ahead.
system_clock::time_point Utc(year_month_day day, hours hour, minutes minute = minutes{0})
{
    return sys_days{day} + hour + minute;
}

// Saturday 2 January 2027 steps back over 1 January and 31 December, both weekdays inside the
// break, to Wednesday 30 December.
TEST(DrawCalendarTest, TheLatestDrawIsTheLastWeekdayAtQuarterToSevenJapanTime)
{
    const struct {
        system_clock::time_point now;
        const char* expected;
        const char* why;
    } cases[] = {
        {Utc(2026y / 12 / 16, 9h, 44min), "2026-12-15", "Wednesday 18:44: Tuesday's"},
        {Utc(2026y / 12 / 16, 9h, 45min), "2026-12-16", "Wednesday 18:45: today's"},
        {Utc(2026y / 12 / 15, 20h), "2026-12-15", "Wednesday 05:00 in Japan, still Tuesday in UTC"},
        {Utc(2026y / 12 / 19, 3h), "2026-12-18", "Saturday: Friday's"},
        {Utc(2026y / 12 / 21, 1h), "2026-12-18", "Monday morning: Friday's"},
        {Utc(2027y / 1 / 2, 12h), "2026-12-30", "no draws from 31 December to 3 January"},
        {Utc(2027y / 1 / 4, 1h), "2026-12-30", "Monday 4 January before the draw"},
        {Utc(2027y / 1 / 4, 12h), "2027-01-04", "Monday 4 January after the draw"},
    };
    for (const auto& check : cases) {
        EXPECT_EQ(LatestDrawDate(check.now), check.expected) << check.why;
    }
}

TEST(DrawCalendarTest, NewerResultsAreDueWhenTheNewestDateIsOlderOrUnknown)
{
    const auto wednesdayEvening = Utc(2026y / 12 / 16, 11h);
    EXPECT_TRUE(NewerResultsDue("2026-12-15", wednesdayEvening));
    EXPECT_TRUE(NewerResultsDue("", wednesdayEvening));
    EXPECT_FALSE(NewerResultsDue("2026-12-16", wednesdayEvening));
    // 03:00 UTC is noon in Japan, before Wednesday's draw, so Tuesday's result is still the
    // newest.
    EXPECT_FALSE(NewerResultsDue("2026-12-15", Utc(2026y / 12 / 16, 3h)));
}

} // namespace
} // namespace kestrun
