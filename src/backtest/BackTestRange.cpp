/*
 * Turns the stored draws into the first and last target and the analysis start, or nothing for an
 * empty database.
 */
#include "backtest/BackTestRange.h"

#include <algorithm>

#include "analysis/DatabaseAnalysis.h"
#include "analysis/DrawReading.h"

namespace kestrun {

std::optional<BackTestRange> DefaultBackTestRange(const CNumbersDataBase& database)
{
    const auto& draws = database.m_drawNumbers;
    if (draws.empty()) {
        return std::nullopt;
    }
    // 1001 and 1000 draws both give index 1; a single draw gives 0, since size() - 1 keeps the
    // index inside the list.
    const std::size_t first = draws.size() > kDefaultTargetDraws ? draws.size() - kDefaultTargetDraws
                                                                 : std::min<std::size_t>(1, draws.size() - 1);
    return BackTestRange{.firstDraw = DrawNumberValue(draws[first]),
                         .lastDraw = DrawNumberValue(draws.back()),
                         .startDraw = DefaultStartDrawNumber(database)};
}

} // namespace kestrun
