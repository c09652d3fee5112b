/*
 * Reads the stored strings of the analysed range into draws with parsed digits, keeping only those
 * in which each position of the game gives a digit.
 */
#include "analysis/RangeDraws.h"

#include <algorithm>
#include <optional>

#include "analysis/DigitStatistics.h"
#include "analysis/DrawReading.h"

namespace kestrun {

namespace {

std::optional<RangeDraw> ReadRangeDraw(const std::string& drawNumber, const std::string& winningNumber,
                                       Game game)
{
    RangeDraw draw{drawNumber, DrawNumberValue(drawNumber), {}};
    for (int position = 0; position < StatisticsPositionCount(game); ++position) {
        const std::optional<int> digit = DigitAt(winningNumber, position);
        // One unreadable place drops the whole draw.
        if (!digit) {
            return std::nullopt;
        }
        draw.digits[static_cast<std::size_t>(position)] = *digit;
    }
    return draw;
}

} // namespace

std::vector<RangeDraw> ReadRangeDraws(const CNumbersDataBase& db, std::size_t startIndex)
{
    std::vector<RangeDraw> draws;
    // The two lists are read side by side, so the shorter one sets the limit; a startIndex at or
    // past it gives an empty result.
    const std::size_t end = std::min(db.m_drawNumbers.size(), db.m_winningNumbers.size());
    for (std::size_t k = startIndex; k < end; ++k) {
        if (auto draw = ReadRangeDraw(db.m_drawNumbers[k], db.m_winningNumbers[k], db.m_game)) {
            draws.push_back(std::move(*draw));
        }
    }
    return draws;
}

} // namespace kestrun
