/*
 * Keeps digit statistics up to date as draws arrive one by one, oldest first. AddDraw records last
 * appearances for each draw and passes those at or after the start index to CountInRange, which
 * updates counts, gap walks and transitions. WriteTo copies these into a database and derives the
 * cycles, rates and transition ranking there, leaving the running state untouched so that more
 * draws can follow.
 */
#include "analysis/RunningStatistics.h"

#include "analysis/DigitStatistics.h"

namespace kestrun {

namespace {

std::size_t Cell(int position, int digit)
{
    return static_cast<std::size_t>(CellIndex(position, digit));
}

} // namespace

RunningDigitStatistics::RunningDigitStatistics(std::size_t startIndex, Game game) : m_startIndex(startIndex)
{
    m_counts.m_game = game;
    ResetDigitStatistics(m_counts);
    m_counts.m_transitionCount.assign(StatisticsCellCount(game), CNumbersDataBase::kZeroTransitionCount);
    // ComputeDigitStatistics ranks an empty histogram for a digit without gaps, so the same
    // ranking replaces the reset value here.
    for (auto& gaps : m_counts.m_frequentGaps) {
        gaps = RankFrequentGaps(GapHistogram{});
    }
}

void RunningDigitStatistics::AddDraw(std::string_view drawNumber, std::string_view winningNumber)
{
    const std::int32_t drawNumberValue = DrawNumberValue(drawNumber);
    for (int position = 0; position < PositionCount(); ++position) {
        if (const auto digit = DigitAt(winningNumber, position)) {
            // Overwritten each time, so the newest draw wins.
            m_counts.m_lastAppearance[Cell(position, *digit)] = drawNumberValue;
        }
    }
    // m_drawCount is still this draw's index here and is raised only afterwards; with a start
    // index of 2 the third draw is the first counted.
    if (m_drawCount >= m_startIndex) {
        CountInRange(drawNumberValue, winningNumber);
    }
    ++m_drawCount;
}

void RunningDigitStatistics::CountInRange(std::int32_t drawNumber, std::string_view winningNumber)
{
    for (int position = 0; position < PositionCount(); ++position) {
        const auto p = static_cast<std::size_t>(position);
        const std::optional<int> digit = DigitAt(winningNumber, position);
        const std::optional<int> previous = m_previousDigits[p];
        // Stored before the early continue, so a damaged place clears the predecessor and the next
        // draw counts no transition.
        m_previousDigits[p] = digit;
        if (!digit) {
            continue;
        }
        const std::size_t cell = Cell(position, *digit);
        ++m_counts.m_appearanceCount[cell];
        ++MultiplicityCounts(m_counts, winningNumber, position)[cell];
        if (previous) {
            ++m_counts.m_transitionCount[Cell(position, *previous)][static_cast<std::size_t>(*digit)];
            if (*previous == *digit) {
                ++m_counts.m_consecutiveCount[cell];
            }
        }
        DigitWalk& walk = m_walks[cell];
        // Read before AddAppearance sets the field. A first appearance adds no gap, so its ranking
        // need not be sorted again.
        const bool gapAdded = walk.previousDrawNumber.has_value();
        walk.AddAppearance(drawNumber);
        if (gapAdded) {
            m_counts.m_frequentGaps[cell] = RankFrequentGaps(walk.histogram);
        }
    }
}

int RunningDigitStatistics::PositionCount() const
{
    return StatisticsPositionCount(m_counts.m_game);
}

void RunningDigitStatistics::WriteTo(CNumbersDataBase& db) const
{
    const auto drawCount = static_cast<std::int64_t>(m_drawCount);
    // Set before the reset, which takes its sizes from m_game.
    db.m_game = m_counts.m_game;
    ResetDigitStatistics(db);
    db.m_appearanceCount = m_counts.m_appearanceCount;
    db.m_consecutiveCount = m_counts.m_consecutiveCount;
    db.m_allCount = m_counts.m_allCount;
    db.m_tripleCount = m_counts.m_tripleCount;
    db.m_doubleCount = m_counts.m_doubleCount;
    db.m_singleCount = m_counts.m_singleCount;
    db.m_frequentGaps = m_counts.m_frequentGaps;
    db.m_lastAppearance = m_counts.m_lastAppearance;
    db.m_transitionCount = m_counts.m_transitionCount;
    for (std::size_t cell = 0; cell < StatisticsCellCount(db.m_game); ++cell) {
        db.m_cycle[cell] = m_walks[cell].Cycle(db.m_appearanceCount[cell]);
    }
    // Both derive from the counts copied above.
    ComputeRates(db, drawCount);
    RankTransitions(db, drawCount);
}

} // namespace kestrun
