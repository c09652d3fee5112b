#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "analysis/PlayerRates.h"
#include "database/DrawDetails.h"
#include "database/NumbersDataBase.h"

namespace kestrun {

// The statistics players look for, over the draws of the analysed range:
// 曜日別, 引っ張り, スライド, 合計値の分布 and 位の組, in that order.
struct PlayerStatistics {
    std::vector<PlayerRateTable> tables;
    // Draws of the range without a 月曜–金曜 date, which no weekday holds.
    std::int64_t withoutWeekday = 0;
};

PlayerStatistics CountPlayerStatistics(const CNumbersDataBase& db, std::size_t startIndex,
                                       const DrawDetailsStore& details);

} // namespace kestrun
