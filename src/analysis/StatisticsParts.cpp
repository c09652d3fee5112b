/*
 * Holds the arithmetic shared by the one-pass and the running statistics, so that both apply the
 * same rules. While draws are read, MultiplicityCounts picks the counter for a digit's class and
 * DigitWalk gathers the gaps between appearances. RankFrequentGaps sorts those gaps, and
 * RankTransitions and ComputeRates work on the finished counts in the database.
 */
#include "analysis/StatisticsParts.h"

#include <algorithm>
#include <functional>
#include <limits>
#include <numeric>

#include "analysis/DigitStatistics.h"
#include "core/DecimalText.h"
#include "core/DigitGrid.h"

namespace kestrun {

namespace {

// The three next digits of highest count not above `bound`, ties going to the
// smaller digit. At most four digits can exceed a fifth of the draws, so three
// slots always fill. A digit that never appeared shows -1 in every slot.
TransitionBest3Record RankBest3(const TransitionCountRecord& counts, std::int32_t bound, bool appeared)
{
    std::array<int, kDigitCount> digits{};
    // Ascending order at the start is what lets the stable sort leave ties with the smaller digit
    // first.
    std::iota(digits.begin(), digits.end(), 0);
    std::ranges::stable_sort(digits, std::greater{},
                             [&counts](int digit) { return counts[static_cast<std::size_t>(digit)]; });
    TransitionBest3Record best{};
    std::size_t filled = 0;
    for (const int digit : digits) {
        // With 52 draws the bound is 52 / 5 = 10: a next digit counted 11 times is passed over,
        // one counted 10 times is taken.
        if (filled < best.size() && counts[static_cast<std::size_t>(digit)] <= bound) {
            best[filled++] = appeared ? digit : -1;
        }
    }
    return best;
}

double Percentage(std::int32_t count, std::int64_t whole)
{
    // A digit that never appeared has a whole of 0 and gets 0 instead of a NaN; 2 of 8 gives 25.0.
    return whole == 0 ? 0.0 : static_cast<double>(count) / static_cast<double>(whole) * 100.0;
}

} // namespace

std::vector<std::int32_t>& MultiplicityCounts(CNumbersDataBase& db, std::string_view winningNumber,
                                              int position)
{
    // The caller must already have found a digit at this position. In 1123 position 0 selects the
    // double counts and position 2 the single counts.
    const char digit = winningNumber[static_cast<std::size_t>(position)];
    const auto places = static_cast<std::size_t>(StatisticsPositionCount(db.m_game));
    // A ナンバーズ3 number holds a digit three times at most, so its classes
    // are トリプル, ダブル and シングル and its オール counts stay 0.
    switch (std::ranges::count(winningNumber.substr(0, places), digit)) {
    case 4:
        return db.m_allCount;
    case 3:
        return db.m_tripleCount;
    case 2:
        return db.m_doubleCount;
    default:
        return db.m_singleCount;
    }
}

void DigitWalk::AddAppearance(std::int32_t drawNumber)
{
    if (previousDrawNumber) {
        // Widened first, because the difference of two 32-bit values can overflow 32 bits.
        const std::int64_t gap = std::int64_t{drawNumber} - *previousDrawNumber;
        gapSum += static_cast<double>(gap);
        // Gaps outside the buckets are left out of the histogram but stay in the sum, and so in
        // the cycle.
        if (gap >= 0 && gap < kGapBuckets) {
            ++histogram[static_cast<std::size_t>(gap)];
        }
    }
    previousDrawNumber = drawNumber;
}

double DigitWalk::Cycle(std::int32_t appearances) const
{
    // The argument must equal the number of AddAppearance calls, as n appearances have n - 1 gaps:
    // draws 100, 103 and 110 give (3 + 7) / 2 = 5.0.
    return appearances >= 2 ? gapSum / static_cast<double>(appearances - 1) : 0.0;
}

FrequentGapRecord RankFrequentGaps(const GapHistogram& histogram)
{
    std::array<std::int64_t, kGapBuckets> gaps{};
    std::iota(gaps.begin(), gaps.end(), std::int64_t{0});
    // Ties go to the shorter gap. Gaps that never occurred fill the slots left over, from 0
    // upwards, so an empty histogram ranks 0 first.
    std::ranges::stable_sort(gaps, std::greater{}, [&histogram](std::int64_t gap) {
        return histogram[static_cast<std::size_t>(gap)];
    });
    FrequentGapRecord frequent{};
    std::ranges::transform(gaps.begin(), gaps.begin() + frequent.size(), frequent.begin(),
                           [](std::int64_t gap) { return static_cast<std::int32_t>(gap); });
    return frequent;
}

void RankTransitions(CNumbersDataBase& db, std::int64_t drawCount)
{
    const auto bound = static_cast<std::int32_t>(drawCount / 5);
    for (std::size_t cell = 0; cell < StatisticsCellCount(db.m_game); ++cell) {
        db.m_transitionBest3[cell] =
            RankBest3(db.m_transitionCount[cell], bound, db.m_appearanceCount[cell] != 0);
    }
}

void ComputeRates(CNumbersDataBase& db, std::int64_t drawCount)
{
    for (std::size_t cell = 0; cell < StatisticsCellCount(db.m_game); ++cell) {
        // Only the appearance rate is measured against the draws; the others are shares of the
        // digit's own appearances.
        const std::int32_t appearances = db.m_appearanceCount[cell];
        db.m_appearanceRate[cell] = Percentage(appearances, drawCount);
        db.m_consecutiveRate[cell] = Percentage(db.m_consecutiveCount[cell], appearances);
        db.m_allRate[cell] = Percentage(db.m_allCount[cell], appearances);
        db.m_tripleRate[cell] = Percentage(db.m_tripleCount[cell], appearances);
        db.m_doubleRate[cell] = Percentage(db.m_doubleCount[cell], appearances);
        db.m_singleRate[cell] = Percentage(db.m_singleCount[cell], appearances);
    }
}

} // namespace kestrun
