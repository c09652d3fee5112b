#pragma once

#include <string>
#include <vector>

#include "database/NumbersDataBase.h"

namespace kestrun {

// A database of the game's draws as an analysis leaves it, with statistics
// chosen so that only the bonus a test looks at adds points: every
// appearance rate 50 (no rarity bonus), every other statistic 0, no frequent
// gap that a real gap can equal. The statistics have 10 cells per position
// of the game.
inline CNumbersDataBase AnalysedDatabase(Game game,
                                         const std::vector<std::pair<std::string, std::string>>& draws = {})
{
    CNumbersDataBase database;
    database.m_game = game;
    for (const auto& [draw, winning] : draws) {
        database.m_drawNumbers.push_back(draw);
        database.m_winningNumbers.push_back(winning);
    }
    const auto cells = static_cast<std::size_t>(GameDigits(game).count * kDigitCount);
    database.m_appearanceCount.assign(cells, 0);
    database.m_appearanceRate.assign(cells, 50.0);
    database.m_cycle.assign(cells, 0.0);
    database.m_consecutiveCount.assign(cells, 0);
    database.m_consecutiveRate.assign(cells, 0.0);
    database.m_allRate.assign(cells, 0.0);
    database.m_tripleRate.assign(cells, 0.0);
    database.m_doubleRate.assign(cells, 0.0);
    database.m_singleRate.assign(cells, 0.0);
    database.m_frequentGaps.assign(cells, FrequentGapRecord{-1, -1, -1, -1, -1});
    database.m_transitionBest3.assign(cells, TransitionBest3Record{-1, -1, -1});
    return database;
}

// The same of ナンバーズ4's draws.
inline CNumbersDataBase AnalysedDatabase(const std::vector<std::pair<std::string, std::string>>& draws = {})
{
    return AnalysedDatabase(Game::Numbers4, draws);
}

} // namespace kestrun
