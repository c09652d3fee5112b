#pragma once

#include <cstddef>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "core/Game.h"
#include "core/Judging.h"
#include "core/MultipleTesting.h"
#include "core/NumberClass.h"
#include "core/PlayType.h"
#include "core/text/TypedText.h"

namespace kestrun {

// One draw a way of playing bought lines for: what chance alone would give
// as many random lines there.
struct ChanceTarget {
    std::string winningNumber;
    PlayType playType = PlayType::Straight;
    std::size_t lines = 0;
    PerCategory<std::int64_t> prizes{}; // per line
    std::string drawNumber;
    Game game = Game::Numbers4; // whose draw it is
    // The lines bought per class of number, for the random players that buy
    // the same mix of classes; ミニ's lines have no class and leave it empty.
    PerClass<std::size_t> classLines{};
};

// Where a random player's lines that can win are drawn at one draw: how many
// numbers the pool holds and how many lines it takes from them. A uniform
// player draws all its lines from every purchasable number; one that buys the
// way's mix of classes can win only with the lines of the winning number's
// class, drawn among that class.
struct WinningPool {
    std::size_t numbers = 0;
    std::size_t lines = 0;
};

// Where chance stands after the first `targets` draws: what the way of
// playing paid for, what random lines pay on average, and the 2.5 % and
// 97.5 % points of the random players' payouts so far.
struct ChancePoint {
    std::size_t targets = 0;
    std::string drawNumber; // the last of those draws
    std::int64_t cost = 0;
    double expectedPayout = 0.0;
    double low = 0.0;
    double high = 0.0;
};

// How a way of playing's payout stands against random lines of the same
// counts at the same draws.
struct ChanceVerdict {
    std::int64_t cost = 0;
    double expectedPayout = 0.0; // the exact average of random lines
    // The 2.5 % and 97.5 % points of the random baselines' payouts.
    double bandLow = 0.0;
    double bandHigh = 0.0;
    // (1 + baselines paying at least as much) / (baselines + 1).
    double pValue = 1.0;
    // False when not even one hit of the rarest kind is expected: chance
    // then decides everything, and the figures tell nothing.
    bool decidable = false;
    // The band along the draws, at most kMostChancePoints points evenly
    // spread and always the last draw; empty without baselines.
    std::vector<ChancePoint> path;
};

// The shares of the random players below the chance band and below its top.
inline constexpr double kBandLow = 0.025;
inline constexpr double kBandHigh = 0.975;

// A uniform value in [0, 1) from 53 bits, the same on every platform.
double UnitValue(std::mt19937_64& random);

// The value below which `share` of the sorted payouts lie, the nearest rank;
// 0 for none.
double Quantile(const std::vector<std::int64_t>& sorted, double share);

// Enough random players for a p-value to two places.
inline constexpr std::size_t kDefaultBaselines = 1000;

// Enough points for a chart's width; the band between them is drawn straight.
inline constexpr std::size_t kMostChancePoints = 200;

// Replays `baselines` random players over the targets, each drawing as many
// different purchasable numbers per draw as the way of playing bought, and
// sets the way of playing's `payout` against them. Only the numbers that
// win matter: how many of them a random player holds follows the
// hypergeometric law, so each baseline draws that count (and, for set, whether
// the straight order is among them) rather than all its lines. A seed gives
// the same verdict every time.
ChanceVerdict JudgeAgainstChance(const std::vector<ChanceTarget>& targets, std::int64_t payout,
                                 std::size_t baselines, std::uint64_t seed);

// JudgeAgainstChance with the random players' winning pool given per target
// (one pool per target): the held winners follow the hypergeometric law of the
// pool, and the expected payout is that of the pool's lines. The cost and
// whether the draws can tell stay those of all the lines bought.
ChanceVerdict JudgeAgainstPools(const std::vector<ChanceTarget>& targets,
                                const std::vector<WinningPool>& pools, std::int64_t payout,
                                std::size_t baselines, std::uint64_t seed);

// A stretch of the targets judged on its own: those from `first` up to, not
// including, `end`, and what the way of playing was paid there.
struct TargetSpan {
    std::size_t first = 0;
    std::size_t end = 0;
    std::int64_t payout = 0;
};

// The pools of JudgeAgainstChance's uniform players: every purchasable
// number, as many lines as the way bought.
std::vector<WinningPool> UniformPools(const std::vector<ChanceTarget>& targets);

// JudgeAgainstPools over each span, for each set of pools (one pool per
// target), from one pass of the random players over all the targets: a
// player's payout in a span is what it gained at the span's draws. Each
// player draws its own random numbers at every draw, so spans that do not
// overlap read none of the same numbers and their p-values are independent.
// The span of all the targets gives JudgeAgainstPools' verdict. Where a
// player draws one number per draw (every play type but set, whose straight
// order takes a second when a winner is held), the sets read the same
// numbers; each set's verdicts are those it would have alone. Verdicts per
// set, then per span.
std::vector<std::vector<ChanceVerdict>>
JudgeSpansAgainstPoolSets(const std::vector<ChanceTarget>& targets,
                          const std::vector<std::vector<WinningPool>>& poolSets,
                          const std::vector<TargetSpan>& spans, std::size_t baselines, std::uint64_t seed);

// A payout as a return rate on `cost`, "44.0%", or "-" when nothing was bought;
// ASCII, a piece of the texts below.
std::string PercentText(double payout, std::int64_t cost);

// The sentence a player reads: "この差は偶然の範囲です（p = 0.41）。",
// "ランダムな買い方より良い結果です（p = 0.004）。ただし、…", or that the draws
// are too few to tell. UTF-8, as both front ends show it.
Utf8Text VerdictText(const ChanceVerdict& verdict);

} // namespace kestrun
