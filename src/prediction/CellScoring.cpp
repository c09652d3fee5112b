/*
 * Turns the stored draws and their statistics into one score per cell, a cell being a digit at a
 * position, and then into a ranking of cells. ScoreCells adds up the bonuses, RankCells orders the
 * cells by the result, and ExcludeCells strikes cells from that ranking without reordering the
 * rest. Statistics are read through StatisticAt and winning digits through WinningDigit, so a
 * short table yields zero and a malformed digit -1 instead of a read out of bounds.
 */
#include "prediction/CellScoring.h"

#include <algorithm>
#include <cstdlib>
#include <numeric>
#include <ranges>

#include "core/DecimalText.h"

namespace kestrun {

namespace {

// A statistics member holds 40 entries after an analysis; read defensively so
// a database without one scores as if every value were zero.
template <class T> T StatisticAt(const std::vector<T>& values, int cell)
{
    const auto index = static_cast<std::size_t>(cell);
    return index < values.size() ? values[index] : T{};
}

std::size_t DrawsWithWinningNumbers(const CNumbersDataBase& database)
{
    // Draw numbers and winning numbers are paired by index; the shorter length keeps both reads in
    // range.
    return std::min(database.m_drawNumbers.size(), database.m_winningNumbers.size());
}

// The draw number of the newest draw with digit at position, 0 if none.
std::int64_t LastAppearance(const CNumbersDataBase& database, int position, int digit)
{
    // Searches from the end, where the newest draw is stored. The decrement inside the condition
    // lets the unsigned index reach 0 and stop there, also for an empty list.
    for (std::size_t i = DrawsWithWinningNumbers(database); i-- > 0;) {
        if (WinningDigit(database.m_winningNumbers[i], position) == digit) {
            return ReadLeadingInteger(database.m_drawNumbers[i]);
        }
    }
    return 0;
}

int CycleBonus(std::int64_t difference)
{
    // The difference is the cell's cycle minus its current gap, so an overdue digit earns more.
    // With a cycle of 10, a gap of 5 gives 0, a gap of 8 gives 2 and a gap of 20 the full 10.
    return static_cast<int>(std::clamp<std::int64_t>(4 - difference, 0, 10));
}

int GapBonus(const FrequentGapRecord& gaps, std::int64_t gap)
{
    // The first match decides: the first entry is worth 5, the second 4, and a gap listed twice
    // counts once.
    for (std::size_t i = 0; i < gaps.size(); ++i) {
        if (gaps[i] == gap) {
            return 5 - static_cast<int>(i);
        }
    }
    return 0;
}

int RarityBonus(double appearanceRate)
{
    // A rate of 9.2 earns 2 and 10.0 earns nothing. If the whole table is missing, the rates read
    // as 0 and the cells all get the same 3, which leaves their order unchanged.
    if (appearanceRate < 9.0) {
        return 3;
    }
    if (appearanceRate < 9.5) {
        return 2;
    }
    return appearanceRate < 10.0 ? 1 : 0;
}

int ClassBonus(const CNumbersDataBase& database, int cell)
{
    // The three thresholds are independent and add up, to 6 at most.
    return (StatisticAt(database.m_allRate, cell) > 0.15 ? 3 : 0) +
           (StatisticAt(database.m_tripleRate, cell) > 4.0 ? 2 : 0) +
           (StatisticAt(database.m_doubleRate, cell) > 25.0 ? 1 : 0);
}

int ConsecutiveBonus(double consecutiveRate)
{
    if (consecutiveRate > 13) {
        return 5;
    }
    if (consecutiveRate > 12) {
        return 3;
    }
    return consecutiveRate > 11 ? 1 : 0;
}

// The bonuses for the cell of the previous winning number's digit: its own
// run rate, and the digits that most often followed it at its position.
void AddPreviousDigitBonuses(const CNumbersDataBase& database, int position, int cell, CellScores& scores)
{
    scores[static_cast<std::size_t>(cell)] += ConsecutiveBonus(StatisticAt(database.m_consecutiveRate, cell));
    // A digit that has not appeared has no followers to reward, so its record is not read.
    if (StatisticAt(database.m_appearanceCount, cell) <= 0) {
        return;
    }
    const TransitionBest3Record best = StatisticAt(database.m_transitionBest3, cell);
    constexpr int kPoints[] = {5, 3, 1};
    for (std::size_t i = 0; i < best.size(); ++i) {
        // Entries that are not digits are skipped. At position 1 the followers 7, 2 and -1 give 5
        // points to cell 17 and 3 to cell 12.
        if (best[i] >= 0 && best[i] < kDigitCount) {
            scores[static_cast<std::size_t>(CellIndex(position, best[i]))] += kPoints[i];
        }
    }
}

// Cells of a position in the order given, skipping those no longer ranked,
// removed until count of them are gone.
template <class Cells>
void RemoveFromRanking(CellRanking& ranking, const Cells& order, int position, int count)
{
    int removed = 0;
    for (const int cell : order) {
        if (removed >= count) {
            return;
        }
        if (cell / kDigitCount != position) {
            continue;
        }
        // Only a cell actually removed counts, so one that is already gone makes room for the next
        // in the order.
        if (const auto ranked = std::ranges::find(ranking, cell); ranked != ranking.end()) {
            ranking.erase(ranked);
            ++removed;
        }
    }
}

} // namespace

int WinningDigit(std::string_view winningNumber, int position)
{
    // A negative position turns into a huge index and also ends in -1.
    const auto index = static_cast<std::size_t>(position);
    if (index >= winningNumber.size() || !IsAsciiDigit(winningNumber[index])) {
        return -1;
    }
    return winningNumber[index] - '0';
}

CellScores ScoreCells(const CNumbersDataBase& database, std::string_view previousWinningNumber,
                      std::int64_t targetDrawNumber)
{
    CellScores scores{};
    for (int position = 0; position < kPositionCount; ++position) {
        for (int digit = 0; digit < kDigitCount; ++digit) {
            const int cell = CellIndex(position, digit);
            auto& score = scores[static_cast<std::size_t>(cell)];
            // A digit that never appeared at this position has 0 as its last draw, so its gap is
            // the whole target draw number.
            const std::int64_t gap = std::llabs(targetDrawNumber - LastAppearance(database, position, digit));
            // Scores may only be added to here: the class bonus and the previous-digit bonuses
            // also write to cells visited earlier or later, and an assignment would lose those
            // points.
            score += CycleBonus(static_cast<std::int64_t>(StatisticAt(database.m_cycle, cell)) - gap);
            score += GapBonus(StatisticAt(database.m_frequentGaps, cell), gap);
            score += RarityBonus(StatisticAt(database.m_appearanceRate, cell));
            const int classBonus = ClassBonus(database, cell);
            // Each cell's class bonus goes to its digit at all four positions, so the digit's four
            // cells receive the same total.
            for (int samePosition = 0; samePosition < kPositionCount; ++samePosition) {
                scores[static_cast<std::size_t>(CellIndex(samePosition, digit))] += classBonus;
            }
            if (WinningDigit(previousWinningNumber, position) == digit) {
                AddPreviousDigitBonuses(database, position, cell, scores);
            }
        }
    }
    return scores;
}

CellRanking RankCells(const CellScores& scores, RandomGenerator& random)
{
    // Scores lie in 0..60; walking from the highest to the lowest one present
    // ranks every cell whatever the statistics held.
    const auto [lowest, highest] = std::ranges::minmax(scores);
    CellRanking ranking;
    ranking.reserve(scores.size());
    for (int value = highest; value >= lowest; --value) {
        std::vector<int> collected;
        for (int cell = 0; cell < kCellCount; ++cell) {
            if (scores[static_cast<std::size_t>(cell)] == value) {
                collected.push_back(cell);
            }
        }
        // Tied cells are drawn out one by one, a lone cell included, so a ranking uses one random
        // index per cell.
        while (!collected.empty()) {
            const auto chosen =
                collected.begin() + static_cast<std::ptrdiff_t>(random.Index(collected.size()));
            ranking.push_back(*chosen);
            collected.erase(chosen);
        }
    }
    return ranking;
}

void ExcludeCells(CellRanking& ranking, const PredictionOptions& options,
                  std::string_view previousWinningNumber, const CNumbersDataBase& database)
{
    if (options.excludePrevious) {
        for (int position = 0; position < kPositionCount; ++position) {
            const int digit = WinningDigit(previousWinningNumber, position);
            // Without this check, -1 at position 1 would strike cell 9, which is digit 9 at
            // position 0.
            if (digit >= 0) {
                std::erase(ranking, CellIndex(position, digit));
            }
        }
    }
    if (!options.excludeFrequent && !options.excludeRare) {
        return;
    }
    std::array<int, kCellCount> byRate{};
    std::iota(byRate.begin(), byRate.end(), 0);
    // Equal rates stay in cell order, so of two tied digits the lower goes first as rare and,
    // through the reversed view, the higher goes first as frequent.
    std::ranges::stable_sort(byRate, [&database](int a, int b) {
        return StatisticAt(database.m_appearanceRate, a) < StatisticAt(database.m_appearanceRate, b);
    });
    for (int position = 0; position < kPositionCount; ++position) {
        const auto p = static_cast<std::size_t>(position);
        if (options.excludeFrequent) {
            // These removals come on top of the previous number's. If its digit was also the most
            // frequent, a count of 1 takes the second most frequent as well. Rare digits are then
            // taken from what is left, and large counts can empty a position.
            RemoveFromRanking(ranking, byRate | std::views::reverse, position, options.frequentCounts[p]);
        }
        if (options.excludeRare) {
            RemoveFromRanking(ranking, byRate, position, options.rareCounts[p]);
        }
    }
}

} // namespace kestrun
