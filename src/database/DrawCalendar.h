#pragma once

#include <chrono>
#include <string>
#include <string_view>

namespace kestrun {

// The day, "YYYY-MM-DD", of the latest draw that has taken place at `now`:
// draws are held on weekdays at 18:45 Japan time (UTC+9, no summer time),
// except from 31 December to 3 January.
std::string LatestDrawDate(std::chrono::system_clock::time_point now);

// Whether the operator may have published a draw the history lacks: the
// newest stored draw's date ("YYYY-MM-DD") is unknown or before the latest
// draw that has taken place.
bool NewerResultsDue(std::string_view newestStoredDate, std::chrono::system_clock::time_point now);

// The local time to the minute, "YYYY-MM-DD hh:mm", as the history's last
// update is shown.
std::string LocalMinuteText(std::chrono::system_clock::time_point time);

} // namespace kestrun
