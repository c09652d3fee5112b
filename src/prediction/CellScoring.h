#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/DigitGrid.h"
#include "core/RandomGenerator.h"
#include "database/NumbersDataBase.h"

namespace kestrun {

// One score per cell (index = position × 10 + digit).
using CellScores = std::array<int, kCellCount>;
// Cells in ranking order, best first.
using CellRanking = std::vector<int>;
// One count per position, thousands first.
using PositionCounts = std::array<int, kPositionCount>;

// The exclusion options the three prediction dialogs share.
struct PredictionOptions {
    bool excludePrevious = false;
    bool excludeFrequent = false;
    PositionCounts frequentCounts{};
    bool excludeRare = false;
    PositionCounts rareCounts{};
};

// Scores every cell of the database's game for the target draw from the last
// analysis (the statistics members) and the stored draws: cycle, gap, rarity
// and class bonuses, and the bonuses that follow the previous winning number.
// The cells of positions the game does not have stay 0.
CellScores ScoreCells(const CNumbersDataBase& database, std::string_view previousWinningNumber,
                      std::int64_t targetDrawNumber);

// Orders the cells of the game's positions by falling score; cells of equal
// score in random order.
CellRanking RankCells(const CellScores& scores, RandomGenerator& random, DigitSpan positions = {});

// Removes from the ranking the previous winning number's digits and the most
// and least frequent digits per position of the database's game, as the
// options ask.
void ExcludeCells(CellRanking& ranking, const PredictionOptions& options,
                  std::string_view previousWinningNumber, const CNumbersDataBase& database);

// The digit of a winning-number text at a position, or -1 when that
// character is not a digit.
int WinningDigit(std::string_view winningNumber, int position);

} // namespace kestrun
