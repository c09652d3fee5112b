#pragma once

#include <array>

#include "analysis/StatisticsText.h"
#include "core/text/TypedText.h"

namespace kestrun {

// The column titles of a position list, left to right. The digit
// columns at both ends name the list's position, "数字（千）" for thousands
// to "数字（一）" for ones.
using StatisticsTitles = std::array<SjisText, kStatisticsColumnCount>;
StatisticsTitles StatisticsTitlesOf(int position);

} // namespace kestrun
