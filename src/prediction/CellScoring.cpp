#include "prediction/CellScoring.h"

#include <algorithm>
#include <cstdlib>
#include <numeric>
#include <ranges>
#include <span>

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

// A digit earns a class bonus when it comes repeated within its number more
// often than chance. ナンバーズ4's thresholds sit about 1.5 times above chance
// for オール (0.1 % of a digit's appearances) and トリプル (2.7 %), and just
// above it for ダブル (24.3 %); ナンバーズ3's classes give the same points
// with thresholds as far above their own chances: トリプル (1 %) and ダブル
// (18 %).
struct ClassBonusStep {
    std::vector<double> CNumbersDataBase::*rates;
    double above;
    int points;
};

constexpr std::array kNumbers4ClassBonus{ClassBonusStep{&CNumbersDataBase::m_allRate, 0.15, 3},
                                         ClassBonusStep{&CNumbersDataBase::m_tripleRate, 4.0, 2},
                                         ClassBonusStep{&CNumbersDataBase::m_doubleRate, 25.0, 1}};
constexpr std::array kNumbers3ClassBonus{ClassBonusStep{&CNumbersDataBase::m_tripleRate, 1.5, 2},
                                         ClassBonusStep{&CNumbersDataBase::m_doubleRate, 18.5, 1}};

std::span<const ClassBonusStep> ClassBonusSteps(Game game)
{
    if (game == Game::Numbers3) {
        return kNumbers3ClassBonus;
    }
    return kNumbers4ClassBonus;
}

int ClassBonus(const CNumbersDataBase& database, int cell)
{
    int bonus = 0;
    for (const ClassBonusStep& step : ClassBonusSteps(database.m_game)) {
        bonus += StatisticAt(database.*step.rates, cell) > step.above ? step.points : 0;
    }
    return bonus;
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
    const DigitSpan positions = GameDigits(database.m_game);
    for (int position = positions.first; position < positions.End(); ++position) {
        for (int digit = 0; digit < kDigitCount; ++digit) {
            const int cell = CellIndex(position, digit);
            auto& score = scores[static_cast<std::size_t>(cell)];
            const std::int64_t gap = std::llabs(targetDrawNumber - LastAppearance(database, position, digit));
            score += CycleBonus(static_cast<std::int64_t>(StatisticAt(database.m_cycle, cell)) - gap);
            score += GapBonus(StatisticAt(database.m_frequentGaps, cell), gap);
            score += RarityBonus(StatisticAt(database.m_appearanceRate, cell));
            const int classBonus = ClassBonus(database, cell);
            for (int samePosition = positions.first; samePosition < positions.End(); ++samePosition) {
                scores[static_cast<std::size_t>(CellIndex(samePosition, digit))] += classBonus;
            }
            if (WinningDigit(previousWinningNumber, position) == digit) {
                AddPreviousDigitBonuses(database, position, cell, scores);
            }
        }
    }
    return scores;
}

CellRanking RankCells(const CellScores& scores, RandomGenerator& random, DigitSpan positions)
{
    const auto cells = std::views::iota(CellIndex(positions.first, 0), CellIndex(positions.End(), 0));
    const auto scoreOf = [&scores](int cell) { return scores[static_cast<std::size_t>(cell)]; };
    // Scores lie in 0..60; walking from the highest to the lowest one present
    // ranks every cell whatever the statistics held.
    const auto [lowest, highest] = std::ranges::minmax(cells | std::views::transform(scoreOf));
    CellRanking ranking;
    ranking.reserve(cells.size());
    for (int value = highest; value >= lowest; --value) {
        std::vector<int> collected;
        for (const int cell : cells) {
            if (scoreOf(cell) == value) {
                collected.push_back(cell);
            }
        }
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
    const DigitSpan positions = GameDigits(database.m_game);
    if (options.excludePrevious) {
        for (int position = positions.first; position < positions.End(); ++position) {
            const int digit = WinningDigit(previousWinningNumber, position);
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
    std::ranges::stable_sort(byRate, [&database](int a, int b) {
        return StatisticAt(database.m_appearanceRate, a) < StatisticAt(database.m_appearanceRate, b);
    });
    for (int position = positions.first; position < positions.End(); ++position) {
        const auto p = static_cast<std::size_t>(position);
        if (options.excludeFrequent) {
            RemoveFromRanking(ranking, byRate | std::views::reverse, position, options.frequentCounts[p]);
        }
        if (options.excludeRare) {
            RemoveFromRanking(ranking, byRate, position, options.rareCounts[p]);
        }
    }
}

} // namespace kestrun
