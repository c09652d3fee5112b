/*
 * Compares each draw with the one numbered directly before it and counts how digits carry over.
 * SuccessivePairs picks the usable pairs, and both table functions start from that list. The
 * per-position rates go through CountSteps, with step 0 for a repeat and 1 or -1 for a slide,
 * while repeats anywhere in the number use Holds.
 */
#include "analysis/PreviousDrawRates.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "analysis/DigitStatistics.h"

namespace kestrun {

namespace {

// Refers to elements of the caller's vector, which must outlive the pairs unchanged.
struct DrawPair {
    const RangeDraw& previous;
    const RangeDraw& current;
};

std::vector<DrawPair> SuccessivePairs(const std::vector<RangeDraw>& draws)
{
    std::vector<DrawPair> pairs;
    for (std::size_t k = 1; k < draws.size(); ++k) {
        // Tested on the numbers because ReadRangeDraws can leave draws out: of 100, 101 and 103
        // only 100-101 is a pair.
        if (draws[k].drawNumber == draws[k - 1].drawNumber + 1) {
            pairs.push_back({draws[k - 1], draws[k]});
        }
    }
    return pairs;
}

int DigitAtPosition(const RangeDraw& draw, int position)
{
    return draw.digits[static_cast<std::size_t>(position)];
}

// The search stops at the game's positions because the unused ones hold 0 and would make a
// three-digit draw seem to contain that digit.
bool Holds(const RangeDraw& draw, int digit, Game game)
{
    const auto positions = static_cast<std::ptrdiff_t>(StatisticsPositionCount(game));
    return std::find(draw.digits.begin(), draw.digits.begin() + positions, digit) !=
           draw.digits.begin() + positions;
}

// How many pairs have, at the position, the previous digit moved by `step`
// round the dial (0 is the same digit).
std::int64_t CountSteps(const std::vector<DrawPair>& pairs, int position, int step)
{
    return std::ranges::count_if(pairs, [&](const DrawPair& pair) {
        // Adding kDigitCount keeps the left side of % from going negative: 0 with step -1 gives 9
        // % 10 = 9, and 9 with step 1 gives 20 % 10 = 0.
        return DigitAtPosition(pair.current, position) ==
               (DigitAtPosition(pair.previous, position) + step + kDigitCount) % kDigitCount;
    });
}

std::string PositionText(Game game, int position)
{
    return PositionName(game, position).bytes;
}

} // namespace

PlayerRateTable CountRepeatRates(const std::vector<RangeDraw>& draws, Game game)
{
    const std::vector<DrawPair> pairs = SuccessivePairs(draws);
    const auto pairCount = static_cast<std::int64_t>(pairs.size());
    PlayerRateTable table{{"引っ張り"}, {}, {}};
    for (int position = 0; position < StatisticsPositionCount(game); ++position) {
        table.rates.push_back({{PositionText(game, position) + " 前回と同じ数字"},
                               CountSteps(pairs, position, 0),
                               pairCount,
                               1.0 / kDigitCount});
    }
    // One minus the chance that no position shows the digit: 1 - 0.9^4 = 0.3439 for four
    // positions, 1 - 0.9^3 = 0.271 for three.
    const double anywhere = 1.0 - std::pow(1.0 - 1.0 / kDigitCount, StatisticsPositionCount(game));
    for (int digit = 0; digit < kDigitCount; ++digit) {
        PlayerRate rate{{"前回の" + std::to_string(digit) + "が今回も"}, 0, 0, anywhere};
        for (const DrawPair& pair : pairs) {
            // Trials differ by digit, and a pair counts once even if a draw holds the digit twice.
            if (Holds(pair.previous, digit, game)) {
                ++rate.trials;
                rate.hits += Holds(pair.current, digit, game) ? 1 : 0;
            }
        }
        table.rates.push_back(std::move(rate));
    }
    return table;
}

PlayerRateTable CountSlideRates(const std::vector<RangeDraw>& draws, Game game)
{
    const std::vector<DrawPair> pairs = SuccessivePairs(draws);
    const auto pairCount = static_cast<std::int64_t>(pairs.size());
    PlayerRateTable table{{"スライド"}, {}, {}};
    for (int position = 0; position < StatisticsPositionCount(game); ++position) {
        for (const auto& [step, name] : {std::pair{1, " 前回+1"}, std::pair{-1, " 前回-1"}}) {
            table.rates.push_back({{PositionText(game, position) + name},
                                   CountSteps(pairs, position, step),
                                   pairCount,
                                   1.0 / kDigitCount});
        }
    }
    return table;
}

} // namespace kestrun
