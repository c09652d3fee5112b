#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

#include "analysis/StatisticsParts.h"
#include "core/DigitGrid.h"
#include "database/NumbersDataBase.h"

namespace kestrun {

// The statistics of a history that grows one draw at a time, oldest first.
// Each draw costs the same small work however long the history is, so the
// statistics of every prefix of a history cost about as much as one analysis
// of the whole: what a back-test needs at every target draw.
class RunningDigitStatistics
{
public:
    // The analysed range starts at the draw with this index; the draws before
    // it count only for the last appearances and the number of draws. The
    // draws are the game's.
    explicit RunningDigitStatistics(std::size_t startIndex, Game game = Game::Numbers4);

    void AddDraw(std::string_view drawNumber, std::string_view winningNumber);

    // Every statistics member, as ComputeDigitStatistics computes them for a
    // database holding exactly the draws added.
    void WriteTo(CNumbersDataBase& db) const;

private:
    void CountInRange(std::int32_t drawNumber, std::string_view winningNumber);
    int PositionCount() const;

    std::size_t m_startIndex;
    std::size_t m_drawCount = 0;
    // Only the counts, the frequent gaps, the transition counts and the last
    // appearances are kept; the rest is derived when written.
    CNumbersDataBase m_counts;
    std::array<DigitWalk, kCellCount> m_walks{};
    // The digits of the previous draw of the range, none before its first.
    std::array<std::optional<int>, kPositionCount> m_previousDigits{};
};

} // namespace kestrun
