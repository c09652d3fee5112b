/*
 * Prepares the numbers behind the analysis charts. The heat map and the bars copy computed
 * statistics and return nothing when those hold too few cells, while the gaps and the digit sums
 * are worked out afresh from the stored draws. Those two walk the draws by index from older to
 * newer and stop where either the draw numbers or the winning numbers run out.
 */
#include "analysis/ChartSeries.h"

#include <algorithm>
#include <span>
#include <string_view>

#include "analysis/DigitStatistics.h"
#include "analysis/DrawReading.h"

namespace kestrun {

namespace {

bool HoldsAnalysis(const CNumbersDataBase& db)
{
    const std::size_t cells = StatisticsCellCount(db.m_game);
    return db.m_appearanceRate.size() >= cells && db.m_appearanceCount.size() >= cells &&
           db.m_cycle.size() >= cells;
}

// A damaged file can leave fewer winning numbers than draws.
std::size_t PairedDraws(const CNumbersDataBase& db)
{
    return std::min(db.m_drawNumbers.size(), db.m_winningNumbers.size());
}

std::optional<int> SumOfDigits(std::string_view winningNumber, Game game)
{
    int sum = 0;
    for (int position = 0; position < StatisticsPositionCount(game); ++position) {
        const std::optional<int> digit = DigitAt(winningNumber, position);
        if (!digit) {
            // One unreadable digit voids the whole sum, since a partial one would look like a
            // genuine low sum.
            return std::nullopt;
        }
        sum += *digit;
    }
    return sum;
}

} // namespace

std::optional<AppearanceHeatMap> HeatMapOf(const CNumbersDataBase& db)
{
    if (!HoldsAnalysis(db)) {
        return std::nullopt;
    }
    const auto cells = static_cast<std::ptrdiff_t>(StatisticsCellCount(db.m_game));
    AppearanceHeatMap map;
    map.game = db.m_game;
    std::copy_n(db.m_appearanceRate.begin(), cells, map.rates.begin());
    // Looks at the game's own cells only; the unused zeros of ナンバーズ3 would otherwise pull the
    // lowest rate down to 0.
    const auto [lowest, highest] =
        std::ranges::minmax(std::span(map.rates).first(static_cast<std::size_t>(cells)));
    map.lowest = lowest;
    map.highest = highest;
    return map;
}

double HeatLevel(const AppearanceHeatMap& map, double rate)
{
    const double span = map.highest - map.lowest;
    // Equal rates leave no span to divide by. Otherwise, with rates from 8 to 12, a rate of 9 lies
    // at 0.25.
    if (span <= 0.0) {
        return 0.0;
    }
    return std::clamp((rate - map.lowest) / span, 0.0, 1.0);
}

std::optional<PositionBars> AppearanceBarsOf(const CNumbersDataBase& db)
{
    if (!HoldsAnalysis(db)) {
        return std::nullopt;
    }
    PositionBars bars{};
    for (int position = 0; position < StatisticsPositionCount(db.m_game); ++position) {
        for (int digit = 0; digit < kDigitCount; ++digit) {
            bars[static_cast<std::size_t>(position)][static_cast<std::size_t>(digit)] =
                db.m_appearanceCount[static_cast<std::size_t>(CellIndex(position, digit))];
        }
    }
    return bars;
}

std::vector<AppearanceGap> AppearanceGaps(const CNumbersDataBase& db, std::size_t startIndex, int cell)
{
    const int position = cell / kDigitCount;
    const int digit = cell % kDigitCount;
    std::vector<AppearanceGap> gaps;
    std::optional<std::int32_t> previous;
    for (std::size_t k = startIndex; k < PairedDraws(db); ++k) {
        // An unreadable digit comes back as an empty optional, which is unequal to any digit, so
        // that draw is skipped.
        if (DigitAt(db.m_winningNumbers[k], position) != digit) {
            continue;
        }
        const std::int32_t drawNumber = DrawNumberValue(db.m_drawNumbers[k]);
        if (previous) {
            // Appearances in draws 100, 103 and 110 give (103, 3) and (110, 7). Widening before
            // the subtraction keeps it from overflowing 32 bits.
            gaps.push_back({drawNumber, std::int64_t{drawNumber} - *previous});
        }
        previous = drawNumber;
    }
    return gaps;
}

std::vector<DigitSum> DigitSums(const CNumbersDataBase& db, std::size_t startIndex, std::size_t count)
{
    const std::size_t end = PairedDraws(db);
    // The later of the range's start and the start of the newest `count` draws. With 100 draws and
    // startIndex 80, a count of 10 starts at 90 and a count of 30 at 80. The inner min calls keep
    // the unsigned subtraction from wrapping and the start within the end.
    const std::size_t start = std::max(std::min(startIndex, end), end - std::min(count, end));
    std::vector<DigitSum> sums;
    for (std::size_t k = start; k < end; ++k) {
        if (const std::optional<int> sum = SumOfDigits(db.m_winningNumbers[k], db.m_game)) {
            sums.push_back({DrawNumberValue(db.m_drawNumbers[k]), *sum});
        }
    }
    return sums;
}

} // namespace kestrun
