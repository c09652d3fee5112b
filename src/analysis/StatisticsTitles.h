#pragma once

#include <array>
#include <string>

#include "analysis/StatisticsText.h"

namespace kestrun {

// The column titles of a position list in Shift-JIS, left to right. The digit
// columns at both ends name the list's position, "数字（千）" for thousands
// to "数字（一）" for ones.
using StatisticsTitles = std::array<std::string, kStatisticsColumnCount>;
StatisticsTitles StatisticsTitlesOf(int position);

} // namespace kestrun
