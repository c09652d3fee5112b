/*
 * Turns the stored draws of a database into per-digit statistics, written back into the same
 * object. ComputeDigitStatistics drives the work: it clears the members, counts each position,
 * counts and ranks the transitions, then derives the rates and last appearances. The result
 * vectors share one cell index made from position and digit. Counts are built by incrementing, so
 * the reset has to come first. FindStartIndex supplies the index at which the counted range
 * begins.
 */
#include "analysis/DigitStatistics.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <limits>
#include <numeric>
#include <optional>
#include <string_view>
#include <vector>

#include "analysis/StatisticsParts.h"
#include "core/DigitGrid.h"
#include "core/text/Sjis.h"
#include "database/NoHistory.h"

namespace kestrun {

namespace {

constexpr int kProgressStarted = 30;
constexpr int kProgressDigitsCounted = 50;
constexpr int kProgressTransitionsRanked = 70;

// The result indexes the member vectors without a bounds check, so the position must belong to the
// database's game; position 2 with digit 7 is cell 27.
std::size_t Cell(int position, int digit)
{
    return static_cast<std::size_t>(CellIndex(position, digit));
}

// Appearances, consecutive appearances, multiplicities, cycle and frequent
// gaps of the ten digits of one position over the draws [start, end).
void CountPosition(CNumbersDataBase& db, int position, std::size_t start, std::size_t end)
{
    std::array<DigitWalk, kDigitCount> walks{};
    // Consecutiveness is adjacency in the list; the first draw of the range
    // has no predecessor.
    std::optional<int> previousDigit;
    for (std::size_t k = start; k < end; ++k) {
        const std::string_view winningNumber = db.m_winningNumbers[k];
        const std::optional<int> digit = DigitAt(winningNumber, position);
        // A damaged place adds nothing here, yet it still becomes previousDigit below, so equal
        // digits on either side of it do not count as consecutive.
        if (digit) {
            const std::size_t cell = Cell(position, *digit);
            ++db.m_appearanceCount[cell];
            if (previousDigit == digit) {
                ++db.m_consecutiveCount[cell];
            }
            ++MultiplicityCounts(db, winningNumber, position)[cell];
            // Gaps are differences of draw numbers, not of list indexes, so a draw missing from
            // the list still widens the gap.
            walks[static_cast<std::size_t>(*digit)].AddAppearance(DrawNumberValue(db.m_drawNumbers[k]));
        }
        previousDigit = digit;
    }
    // The cycle needs the final appearance count, so this follows the loop over the draws.
    for (int digit = 0; digit < kDigitCount; ++digit) {
        const std::size_t cell = Cell(position, digit);
        const DigitWalk& walk = walks[static_cast<std::size_t>(digit)];
        const std::int32_t appearances = db.m_appearanceCount[cell];
        db.m_cycle[cell] = walk.Cycle(appearances);
        db.m_frequentGaps[cell] = RankFrequentGaps(walk.histogram);
    }
}

void CountTransitions(CNumbersDataBase& db, std::size_t start, std::size_t end)
{
    // ResetDigitStatistics leaves this member alone, so it is sized and zeroed here.
    db.m_transitionCount.assign(StatisticsCellCount(db.m_game), CNumbersDataBase::kZeroTransitionCount);
    const int positions = StatisticsPositionCount(db.m_game);
    // Written as k + 1 < end because end - 1 would wrap round when end is 0. Indexes 3 to 5 yield
    // the pairs 3-4 and 4-5.
    for (std::size_t k = start; k + 1 < end; ++k) {
        for (int position = 0; position < positions; ++position) {
            const std::optional<int> from = DigitAt(db.m_winningNumbers[k], position);
            const std::optional<int> to = DigitAt(db.m_winningNumbers[k + 1], position);
            if (from && to) {
                ++db.m_transitionCount[Cell(position, *from)][static_cast<std::size_t>(*to)];
            }
        }
    }
}

// Newest first over the whole database, so the first draw met with a digit
// is its last appearance.
void FindLastAppearances(CNumbersDataBase& db, std::size_t end)
{
    for (int position = 0; position < StatisticsPositionCount(db.m_game); ++position) {
        std::array<bool, kDigitCount> found{};
        // The test reads k before the decrement, so the unsigned index runs from end - 1 down to
        // 0. Digits not met keep the 0 from the reset.
        for (std::size_t k = end; k-- > 0;) {
            const std::optional<int> digit = DigitAt(db.m_winningNumbers[k], position);
            if (digit && !found[static_cast<std::size_t>(*digit)]) {
                found[static_cast<std::size_t>(*digit)] = true;
                db.m_lastAppearance[Cell(position, *digit)] = DrawNumberValue(db.m_drawNumbers[k]);
            }
        }
    }
}

} // namespace

std::expected<std::size_t, AnalysisError> FindStartIndex(const CNumbersDataBase& db, int startDrawNumber)
{
    const auto found =
        std::ranges::find_if(db.m_drawNumbers, [startDrawNumber](const std::string& drawNumber) {
            return DrawNumberValue(drawNumber) == startDrawNumber;
        });
    // Tested before the search result because an empty list also gives the end iterator, which
    // would be reported as a missing start draw.
    if (db.m_drawNumbers.empty()) {
        return Fail(AnalysisErrorCode::NoHistory, Sjis(kNoHistoryText));
    }
    if (found == db.m_drawNumbers.end()) {
        return Fail(AnalysisErrorCode::StartDrawNotFound,
                    Sjis("指定した開催回のデータが見つかりませんでした。"));
    }
    return static_cast<std::size_t>(found - db.m_drawNumbers.begin());
}

int StatisticsPositionCount(Game game)
{
    return GameDigits(game).count;
}

std::size_t StatisticsCellCount(Game game)
{
    return static_cast<std::size_t>(StatisticsPositionCount(game) * kDigitCount);
}

// Sizes come from m_game, so it must be set beforehand; assign also resizes vectors left from a
// game with another number of positions.
void ResetDigitStatistics(CNumbersDataBase& db)
{
    const std::size_t cells = StatisticsCellCount(db.m_game);
    for (auto* counts : {&db.m_appearanceCount, &db.m_consecutiveCount, &db.m_allCount, &db.m_tripleCount,
                         &db.m_doubleCount, &db.m_singleCount, &db.m_lastAppearance}) {
        counts->assign(cells, 0);
    }
    for (auto* rates : {&db.m_appearanceRate, &db.m_cycle, &db.m_consecutiveRate, &db.m_allRate,
                        &db.m_tripleRate, &db.m_doubleRate, &db.m_singleRate}) {
        rates->assign(cells, 0.0);
    }
    db.m_frequentGaps.assign(cells, CNumbersDataBase::kZeroFrequentGaps);
    db.m_transitionBest3.assign(cells, CNumbersDataBase::kZeroTransitionBest3);
}

void ComputeDigitStatistics(CNumbersDataBase& db, std::size_t startIndex, const ProgressSink& progress)
{
    // A damaged file can leave fewer winning numbers than draws.
    const std::size_t end = std::min(db.m_drawNumbers.size(), db.m_winningNumbers.size());
    // A start index past the end gives an empty range: the counts stay 0, while the last
    // appearances are still searched.
    const std::size_t start = std::min(startIndex, end);
    const auto drawCount = static_cast<std::int64_t>(db.DrawCount());

    progress(kProgressStarted);
    ResetDigitStatistics(db);
    for (int position = 0; position < StatisticsPositionCount(db.m_game); ++position) {
        CountPosition(db, position, start, end);
    }
    progress(kProgressDigitsCounted);

    CountTransitions(db, start, end);
    // Reads the transition and the appearance counts, so both counting steps must be finished.
    RankTransitions(db, drawCount);
    progress(kProgressTransitionsRanked);

    ComputeRates(db, drawCount);
    FindLastAppearances(db, end);
}

} // namespace kestrun
