#pragma once

#include <string>
#include <vector>

#include "database/NumbersDataBase.h"

namespace kestrun {

// A database as an analysis leaves it, with statistics chosen so that only
// the bonus a test looks at adds points: every appearance rate 50 (no rarity
// bonus), every other statistic 0, no frequent gap that a real gap can equal.
inline CNumbersDataBase AnalysedDatabase(const std::vector<std::pair<std::string, std::string>>& draws = {})
{
    CNumbersDataBase database;
    for (const auto& [draw, winning] : draws) {
        database.m_drawNumbers.push_back(draw);
        database.m_winningNumbers.push_back(winning);
    }
    database.m_appearanceCount.assign(40, 0);
    database.m_appearanceRate.assign(40, 50.0);
    database.m_cycle.assign(40, 0.0);
    database.m_consecutiveCount.assign(40, 0);
    database.m_consecutiveRate.assign(40, 0.0);
    database.m_allRate.assign(40, 0.0);
    database.m_tripleRate.assign(40, 0.0);
    database.m_doubleRate.assign(40, 0.0);
    database.m_singleRate.assign(40, 0.0);
    database.m_frequentGaps.assign(40, FrequentGapRecord{-1, -1, -1, -1, -1});
    database.m_transitionBest3.assign(40, TransitionBest3Record{-1, -1, -1});
    return database;
}

} // namespace kestrun
