/*
 * Gathers the five player tables of one analysed range by reading its draws once and handing them
 * to one counting function per table.
 */
#include "analysis/PlayerStatistics.h"

#include "analysis/PositionPairRates.h"
#include "analysis/PreviousDrawRates.h"
#include "analysis/RangeDraws.h"
#include "analysis/SumDistribution.h"
#include "analysis/WeekdayRates.h"

namespace kestrun {

std::vector<PlayerRateTable> CountPlayerStatistics(const CNumbersDataBase& db, std::size_t startIndex,
                                                   const DrawDetailsStore& details)
{
    // Sharing one list keeps the tables on the same draws.
    const std::vector<RangeDraw> draws = ReadRangeDraws(db, startIndex);
    return {
        CountWeekdayRates(draws, details, db.m_game),
        CountRepeatRates(draws, db.m_game),
        CountSlideRates(draws, db.m_game),
        CountSumRates(draws, db.m_game),
        CountPairRates(draws, db.m_game),
    };
}

} // namespace kestrun
