/*
 * Sets how often each digit sum came against its exact chance. NumbersPerDigitSum fixes the range
 * of sums, and CountSumRates tallies the draws in an array of that same size, then writes one row
 * per sum, sums that never came included.
 */
#include "analysis/SumDistribution.h"

#include <cstddef>
#include <numeric>
#include <string>

#include "analysis/DigitStatistics.h"

namespace kestrun {

namespace {

int DigitSum(const RangeDraw& draw, Game game)
{
    const auto positions = static_cast<std::ptrdiff_t>(StatisticsPositionCount(game));
    return std::accumulate(draw.digits.begin(), draw.digits.begin() + positions, 0);
}

} // namespace

// Each further position spreads every sum over the ten next ones.
std::vector<std::int64_t> NumbersPerDigitSum(Game game)
{
    // With no digit placed there is one way to reach 0. The first position makes this ten ones;
    // after the second there are 19 sums, and 9 is reached in 10 ways.
    std::vector<std::int64_t> ways{1};
    for (int position = 0; position < StatisticsPositionCount(game); ++position) {
        std::vector<std::int64_t> next(ways.size() + kDigitCount - 1, 0);
        for (std::size_t sum = 0; sum < ways.size(); ++sum) {
            for (std::size_t digit = 0; digit < kDigitCount; ++digit) {
                next[sum + digit] += ways[sum];
            }
        }
        ways = std::move(next);
    }
    return ways;
}

PlayerRateTable CountSumRates(const std::vector<RangeDraw>& draws, Game game)
{
    const std::vector<std::int64_t> ways = NumbersPerDigitSum(game);
    const auto numbers = static_cast<double>(std::accumulate(ways.begin(), ways.end(), std::int64_t{0}));
    std::vector<std::int64_t> hits(ways.size(), 0);
    for (const RangeDraw& draw : draws) {
        // In range as long as each digit is 0 to 9: the largest sum, 9 for each position, is the
        // last index.
        ++hits[static_cast<std::size_t>(DigitSum(draw, game))];
    }
    PlayerRateTable table{{"合計値の分布"}, {}, {}};
    for (std::size_t sum = 0; sum < ways.size(); ++sum) {
        // For ナンバーズ4 the sum 1 has 4 numbers of 10000, a chance of 0.0004.
        table.rates.push_back({{"合計 " + std::to_string(sum)},
                               hits[sum],
                               static_cast<std::int64_t>(draws.size()),
                               static_cast<double>(ways[sum]) / numbers});
    }
    return table;
}

} // namespace kestrun
