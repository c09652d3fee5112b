/*
 * Counts how often two neighbouring positions showed each number from 00 to 99. PositionPairsOf
 * lists the pairs a game has, and CountPairRates adds one hundred rows for each, so four positions
 * give 300 rows and three give 200. The rows share the same trials, the number of draws passed in.
 */
#include "analysis/PositionPairRates.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "analysis/DigitStatistics.h"

namespace kestrun {

namespace {

constexpr int kPairNumbers = kDigitCount * kDigitCount;

std::string TwoDigits(int number)
{
    // Keeps the leading zero: 7 becomes "07".
    return {static_cast<char>('0' + number / kDigitCount), static_cast<char>('0' + number % kDigitCount)};
}

bool IsMiniPair(Game game, int first)
{
    return game == Game::Numbers3 && LineDigits(game, PlayType::Mini).first == first;
}

} // namespace

std::vector<PositionPair> PositionPairsOf(Game game)
{
    std::vector<PositionPair> pairs;
    // first + 1 has to stay inside the game, so three positions give the pairs 0-1 and 1-2.
    for (int first = 0; first + 1 < StatisticsPositionCount(game); ++first) {
        const std::string both = PositionName(game, first).bytes + "・" + PositionName(game, first + 1).bytes;
        pairs.push_back({first, first + 1, {IsMiniPair(game, first) ? "ミニ（" + both + "）" : both}});
    }
    return pairs;
}

PlayerRateTable CountPairRates(const std::vector<RangeDraw>& draws, Game game)
{
    PlayerRateTable table{{"位の組"}, {}, {}};
    for (const PositionPair& pair : PositionPairsOf(game)) {
        std::array<std::int64_t, kPairNumbers> hits{};
        for (const RangeDraw& draw : draws) {
            // The first position supplies the tens: digits 4 and 7 raise the count at 47.
            ++hits[static_cast<std::size_t>(draw.digits[static_cast<std::size_t>(pair.first)] * kDigitCount +
                                            draw.digits[static_cast<std::size_t>(pair.second)])];
        }
        for (int number = 0; number < kPairNumbers; ++number) {
            table.rates.push_back({{pair.name.bytes + " " + TwoDigits(number)},
                                   hits[static_cast<std::size_t>(number)],
                                   static_cast<std::int64_t>(draws.size()),
                                   1.0 / kPairNumbers});
        }
    }
    return table;
}

} // namespace kestrun
