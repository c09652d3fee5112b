#pragma once

#include <cstddef>
#include <vector>

#include "analysis/PlayerRates.h"
#include "database/DrawDetails.h"
#include "database/NumbersDataBase.h"

namespace kestrun {

// The statistics players look for, over the draws of the analysed range:
// 曜日別, 引っ張り, スライド, 合計値の分布 and 位の組, in that order. The
// details give the draws' weekdays.
std::vector<PlayerRateTable> CountPlayerStatistics(const CNumbersDataBase& db, std::size_t startIndex,
                                                   const DrawDetailsStore& details);

} // namespace kestrun
