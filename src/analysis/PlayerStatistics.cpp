#include "analysis/PlayerStatistics.h"

#include "analysis/PositionPairRates.h"
#include "analysis/PreviousDrawRates.h"
#include "analysis/RangeDraws.h"
#include "analysis/SumDistribution.h"
#include "analysis/WeekdayRates.h"

namespace kestrun {

PlayerStatistics CountPlayerStatistics(const CNumbersDataBase& db, std::size_t startIndex,
                                       const DrawDetailsStore& details)
{
    const std::vector<RangeDraw> draws = ReadRangeDraws(db, startIndex);
    WeekdayRates weekdays = CountWeekdayRates(draws, details, db.m_game);
    PlayerStatistics statistics;
    statistics.withoutWeekday = weekdays.withoutWeekday;
    statistics.tables.push_back(std::move(weekdays.table));
    statistics.tables.push_back(CountRepeatRates(draws, db.m_game));
    statistics.tables.push_back(CountSlideRates(draws, db.m_game));
    statistics.tables.push_back(CountSumRates(draws, db.m_game));
    statistics.tables.push_back(CountPairRates(draws, db.m_game));
    return statistics;
}

} // namespace kestrun
