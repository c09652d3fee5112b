/*
 * Computes the statistics of every digit at every position and writes them into the database the
 * draws are read from. ComputeDigitStatistics clears the members, walks the draws once per
 * position for counts, cycles and gaps, then counts and ranks the transitions, and ends with the
 * rates and last appearances. The ranking and the rates read the appearance counts, so they must
 * come after the walks. FindStartIndex supplies the index to begin at and changes nothing.
 */
#include "analysis/DigitStatistics.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <numeric>
#include <optional>
#include <string_view>
#include <vector>

#include "analysis/DrawReading.h"
#include "core/DigitGrid.h"
#include "core/text/Sjis.h"

namespace kestrun {

namespace {

// Gaps from 0 to 99 are ranked; longer ones only count for the cycle.
constexpr std::int64_t kGapBuckets = 100;
using GapHistogram = std::array<std::int32_t, kGapBuckets>;

constexpr int kProgressStarted = 30;
constexpr int kProgressDigitsCounted = 50;
constexpr int kProgressTransitionsRanked = 70;

std::size_t Cell(int position, int digit)
{
    return static_cast<std::size_t>(CellIndex(position, digit));
}

// How many of the number's four places hold the digit at `position`, itself
// included.
std::int64_t Multiplicity(std::string_view winningNumber, int position)
{
    // The index is not checked here, so the caller must already have found a digit at this
    // position, as CountPosition does. For "1121", position 0 gives 3 and position 2 gives 1.
    const char digit = winningNumber[static_cast<std::size_t>(position)];
    return std::ranges::count(winningNumber.substr(0, kPositionCount), digit);
}

// Returns the member itself, so the caller can increment its cell in place. A digit counts itself,
// so the default case stands for a multiplicity of 1.
std::vector<std::int32_t>& MultiplicityCounts(CNumbersDataBase& db, std::int64_t multiplicity)
{
    switch (multiplicity) {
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

// Gap values by falling frequency, equal frequencies in rising order of value.
FrequentGapRecord RankFrequentGaps(const GapHistogram& histogram)
{
    std::array<std::int64_t, kGapBuckets> gaps{};
    std::iota(gaps.begin(), gaps.end(), std::int64_t{0});
    // The sort must be stable: the gaps start in rising order, and stability is what keeps that
    // order among equal frequencies. If gap 7 occurred three times and gaps 2 and 12 twice each,
    // the ranking begins 7, 2, 12. Gaps that never occurred follow from 0 upwards, so an empty
    // histogram ranks as 0, 1, 2 and so on.
    std::ranges::stable_sort(gaps, std::greater{}, [&histogram](std::int64_t gap) {
        return histogram[static_cast<std::size_t>(gap)];
    });
    FrequentGapRecord frequent{};
    std::ranges::transform(gaps.begin(), gaps.begin() + frequent.size(), frequent.begin(),
                           [](std::int64_t gap) { return static_cast<std::int32_t>(gap); });
    return frequent;
}

// The state of one digit while its position's draws are walked.
struct DigitWalk {
    std::optional<std::int32_t> previousDrawNumber;
    double gapSum = 0.0;
    GapHistogram histogram{};

    void AddAppearance(std::int32_t drawNumber)
    {
        // The first appearance has nothing to be measured from and only sets the starting point.
        // Appearances in draws 100, 103 and 110 add the gaps 3 and 7, a gapSum of 10.
        if (previousDrawNumber) {
            const std::int64_t gap = std::int64_t{drawNumber} - *previousDrawNumber;
            gapSum += static_cast<double>(gap);
            // Draw numbers that do not rise give a negative gap, which would index outside the
            // histogram. Such a gap still enters gapSum, as does one of 100 or more.
            if (gap >= 0 && gap < kGapBuckets) {
                ++histogram[static_cast<std::size_t>(gap)];
            }
        }
        previousDrawNumber = drawNumber;
    }
};

// Appearances, consecutive appearances, multiplicities, cycle and frequent
// gaps of the ten digits of one position over the draws [start, end).
void CountPosition(CNumbersDataBase& db, int position, std::size_t start, std::size_t end)
{
    // One walk per digit, so a single pass over the draws serves all ten digits of the position.
    std::array<DigitWalk, kDigitCount> walks{};
    // Consecutiveness is adjacency in the list; the first draw of the range
    // has no predecessor.
    std::optional<int> previousDigit;
    for (std::size_t k = start; k < end; ++k) {
        const std::string_view winningNumber = db.m_winningNumbers[k];
        const std::optional<int> digit = DigitAt(winningNumber, position);
        // Multiplicity and the cell index both rely on this check.
        if (digit) {
            const std::size_t cell = Cell(position, *digit);
            ++db.m_appearanceCount[cell];
            if (previousDigit == digit) {
                ++db.m_consecutiveCount[cell];
            }
            ++MultiplicityCounts(db, Multiplicity(winningNumber, position))[cell];
            walks[static_cast<std::size_t>(*digit)].AddAppearance(DrawNumberValue(db.m_drawNumbers[k]));
        }
        // Stored even when empty, so a damaged draw breaks a run: 5, damaged, 5 counts no
        // consecutive appearance.
        previousDigit = digit;
    }
    for (int digit = 0; digit < kDigitCount; ++digit) {
        const std::size_t cell = Cell(position, digit);
        const DigitWalk& walk = walks[static_cast<std::size_t>(digit)];
        const std::int32_t appearances = db.m_appearanceCount[cell];
        // A digit seen n times has n - 1 gaps, so draws 100, 103 and 110 give 10 / 2 = 5.0. Below
        // two appearances there is no gap, and the cycle stays 0 instead of dividing by zero or
        // less.
        db.m_cycle[cell] = appearances >= 2 ? walk.gapSum / static_cast<double>(appearances - 1) : 0.0;
        db.m_frequentGaps[cell] = RankFrequentGaps(walk.histogram);
    }
}

void CountTransitions(CNumbersDataBase& db, std::size_t start, std::size_t end)
{
    // ResetDigitStatistics leaves this member alone, so it is cleared here; otherwise a second
    // analysis would add to the counts of the first.
    db.m_transitionCount.assign(kCellCount, CNumbersDataBase::kZeroTransitionCount);
    // Written as k + 1 < end because end - 1 would wrap around when there are no draws.
    for (std::size_t k = start; k + 1 < end; ++k) {
        for (int position = 0; position < kPositionCount; ++position) {
            const std::optional<int> from = DigitAt(db.m_winningNumbers[k], position);
            const std::optional<int> to = DigitAt(db.m_winningNumbers[k + 1], position);
            // A pair with a damaged place on either side is dropped, so a digit's transitions can
            // total less than its appearances.
            if (from && to) {
                ++db.m_transitionCount[Cell(position, *from)][static_cast<std::size_t>(*to)];
            }
        }
    }
}

// The three next digits of highest count not above `bound`, ties going to the
// smaller digit. At most four digits can exceed a fifth of the draws, so three
// slots always fill. A digit that never appeared shows -1 in every slot.
TransitionBest3Record RankBest3(const TransitionCountRecord& counts, std::int32_t bound, bool appeared)
{
    std::array<int, kDigitCount> digits{};
    std::iota(digits.begin(), digits.end(), 0);
    // With a bound of 10 and counts of 12 for digit 3, 10 for digit 7 and 8 for digits 1 and 4,
    // digit 3 is passed over and the result is 7, 1, 4. Stability puts 1 before 4.
    std::ranges::stable_sort(digits, std::greater{},
                             [&counts](int digit) { return counts[static_cast<std::size_t>(digit)]; });
    TransitionBest3Record best{};
    std::size_t filled = 0;
    for (const int digit : digits) {
        if (filled < best.size() && counts[static_cast<std::size_t>(digit)] <= bound) {
            // A digit that never appeared has ten zero counts, which would otherwise rank as a
            // plausible 0, 1, 2.
            best[filled++] = appeared ? digit : -1;
        }
    }
    return best;
}

// A whole of 0 gives 0 rather than a NaN, which covers digits that never appeared and a database
// without draws. A count of 3 out of 12 gives 25.0.
double Percentage(std::int32_t count, std::int64_t whole)
{
    return whole == 0 ? 0.0 : static_cast<double>(count) / static_cast<double>(whole) * 100.0;
}

// Two different wholes are in use: the appearance rate is a share of drawCount, the others are
// shares of the cell's own appearances. Each appearance adds to exactly one of all, triple, double
// and single, so those four rates total about 100 for a digit that appeared.
void ComputeRates(CNumbersDataBase& db, std::int64_t drawCount)
{
    for (std::size_t cell = 0; cell < kCellCount; ++cell) {
        const std::int32_t appearances = db.m_appearanceCount[cell];
        db.m_appearanceRate[cell] = Percentage(appearances, drawCount);
        db.m_consecutiveRate[cell] = Percentage(db.m_consecutiveCount[cell], appearances);
        db.m_allRate[cell] = Percentage(db.m_allCount[cell], appearances);
        db.m_tripleRate[cell] = Percentage(db.m_tripleCount[cell], appearances);
        db.m_doubleRate[cell] = Percentage(db.m_doubleCount[cell], appearances);
        db.m_singleRate[cell] = Percentage(db.m_singleCount[cell], appearances);
    }
}

// Newest first over the whole database, so the first draw met with a digit
// is its last appearance.
void FindLastAppearances(CNumbersDataBase& db, std::size_t end)
{
    for (int position = 0; position < kPositionCount; ++position) {
        std::array<bool, kDigitCount> found{};
        // The test comes before the decrement, so k runs from end - 1 down to 0 and the unsigned
        // index never wraps into the loop body. With end at 0 the body is not entered.
        for (std::size_t k = end; k-- > 0;) {
            const std::optional<int> digit = DigitAt(db.m_winningNumbers[k], position);
            if (digit && !found[static_cast<std::size_t>(*digit)]) {
                found[static_cast<std::size_t>(*digit)] = true;
                // A digit found nowhere keeps the 0 set by the reset.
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
            // Compared as numbers, so leading zeros do not matter: "0012" matches 12.
            return DrawNumberValue(drawNumber) == startDrawNumber;
        });
    if (found == db.m_drawNumbers.end()) {
        return Fail(AnalysisErrorCode::StartDrawNotFound,
                    Sjis("指定した開催回のデータが見つかりませんでした。"));
    }
    return static_cast<std::size_t>(found - db.m_drawNumbers.begin());
}

// assign sets the size as well as the values, so each member has 40 elements whatever it held
// before. The counting code indexes cells without checking and depends on that.
void ResetDigitStatistics(CNumbersDataBase& db)
{
    for (auto* counts : {&db.m_appearanceCount, &db.m_consecutiveCount, &db.m_allCount, &db.m_tripleCount,
                         &db.m_doubleCount, &db.m_singleCount, &db.m_lastAppearance}) {
        counts->assign(kCellCount, 0);
    }
    for (auto* rates : {&db.m_appearanceRate, &db.m_cycle, &db.m_consecutiveRate, &db.m_allRate,
                        &db.m_tripleRate, &db.m_doubleRate, &db.m_singleRate}) {
        rates->assign(kCellCount, 0.0);
    }
    db.m_frequentGaps.assign(kCellCount, CNumbersDataBase::kZeroFrequentGaps);
    db.m_transitionBest3.assign(kCellCount, CNumbersDataBase::kZeroTransitionBest3);
}

void ComputeDigitStatistics(CNumbersDataBase& db, std::size_t startIndex, const ProgressSink& progress)
{
    // A damaged file can leave fewer winning numbers than draws.
    const std::size_t end = std::min(db.m_drawNumbers.size(), db.m_winningNumbers.size());
    // The start index was looked up among the draw numbers alone, so it can lie past the last draw
    // that has a winning number. The range is then empty and the counts stay zero.
    const std::size_t start = std::min(startIndex, end);
    // Taken from the whole database, not from the length of the range, so a later start lowers the
    // appearance rates.
    const auto drawCount = static_cast<std::int64_t>(db.DrawCount());

    progress(kProgressStarted);
    // The counting below only increments, so it has to begin from zeros.
    ResetDigitStatistics(db);
    for (int position = 0; position < kPositionCount; ++position) {
        CountPosition(db, position, start, end);
    }
    progress(kProgressDigitsCounted);

    CountTransitions(db, start, end);
    // Integer division rounds down: 52 draws give a bound of 10.
    const auto bound = static_cast<std::int32_t>(drawCount / 5);
    for (std::size_t cell = 0; cell < kCellCount; ++cell) {
        db.m_transitionBest3[cell] =
            RankBest3(db.m_transitionCount[cell], bound, db.m_appearanceCount[cell] != 0);
    }
    progress(kProgressTransitionsRanked);

    ComputeRates(db, drawCount);
    FindLastAppearances(db, end);
}

} // namespace kestrun
