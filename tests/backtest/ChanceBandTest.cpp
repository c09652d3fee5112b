#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "ExactChance.h"
#include "backtest/ChanceBand.h"

namespace kestrun {
namespace {

constexpr std::int64_t kBoxPrize = 37500;
constexpr std::size_t kTargets = 10;
constexpr std::size_t kLines = 1000;

// Ten draws of 1234 bought as box with 1,000 lines each: a random player
// holds each of the 24 orders or not, 1,000 of the 9,990 numbers a box
// ticket can be bought for.
std::vector<ChanceTarget> BoxTargets()
{
    std::vector<ChanceTarget> targets;
    for (std::size_t k = 0; k < kTargets; ++k) {
        targets.push_back(
            {"1234", PlayType::Box, kLines, {900000, kBoxPrize, 470000, 18700}, std::to_string(k + 1)});
    }
    return targets;
}

// The exact chance of k wins at one draw: hypergeometric.
std::vector<double> HitsAtOneDraw()
{
    constexpr int kWinning = 24;
    constexpr int kNumbers = 9990;
    const auto logChoose = [](double n, double k) {
        return std::lgamma(n + 1) - std::lgamma(k + 1) - std::lgamma(n - k + 1);
    };
    std::vector<double> chance(kWinning + 1);
    for (int k = 0; k <= kWinning; ++k) {
        chance[static_cast<std::size_t>(k)] = std::exp(
            logChoose(kWinning, k) + logChoose(kNumbers - kWinning, static_cast<double>(kLines) - k) -
            logChoose(kNumbers, static_cast<double>(kLines)));
    }
    return chance;
}

// The exact chance of k wins over all the draws, by convolution.
std::vector<double> HitsOverAllDraws()
{
    const std::vector<double> one = HitsAtOneDraw();
    std::vector<double> all{1.0};
    for (std::size_t draw = 0; draw < kTargets; ++draw) {
        std::vector<double> next(all.size() + one.size() - 1, 0.0);
        for (std::size_t a = 0; a < all.size(); ++a) {
            for (std::size_t b = 0; b < one.size(); ++b) {
                next[a + b] += all[a] * one[b];
            }
        }
        all = std::move(next);
    }
    return all;
}

TEST(ChanceBandTest, PValueAndBandAgreeWithTheExactDistribution)
{
    const std::vector<double> chance = HitsOverAllDraws();
    constexpr std::size_t kMethodHits = 30; // the average is 24.02
    double atLeast = 0.0;
    for (std::size_t k = kMethodHits; k < chance.size(); ++k) {
        atLeast += chance[k];
    }
    const ChanceVerdict verdict =
        JudgeAgainstChance(BoxTargets(), static_cast<std::int64_t>(kMethodHits) * kBoxPrize, 20000, 7);
    EXPECT_TRUE(verdict.decidable);
    EXPECT_EQ(verdict.cost, static_cast<std::int64_t>(kTargets * kLines * 200));
    EXPECT_NEAR(verdict.expectedPayout, 24.0 * 1000 / 9990 * kTargets * kBoxPrize, 1e-6);
    EXPECT_NEAR(verdict.pValue, atLeast, 0.01);
    EXPECT_NEAR(verdict.bandLow, static_cast<double>(exact::Quantile(chance, 0.025) * kBoxPrize), kBoxPrize);
    EXPECT_NEAR(verdict.bandHigh, static_cast<double>(exact::Quantile(chance, 0.975) * kBoxPrize), kBoxPrize);
}

// One draw of 1123 bought as set with 5,000 lines: of its 12 orders one pays
// the set's straight prize and the others its box prize, so a random
// player's payout depends on which winners it holds, not only how many.
TEST(ChanceBandTest, SetPayoutsAgreeWithTheExactDistribution)
{
    constexpr std::size_t kSetLines = 5000;
    constexpr std::int64_t kStraightPrize = 500000;
    constexpr std::int64_t kOrderPrize = 20000;
    const std::vector<ChanceTarget> targets{
        {"1123", PlayType::Set, kSetLines, {0, 0, kStraightPrize, kOrderPrize}, "7000"}};
    // Holding h of the 12 winners, the straight order is among them with
    // chance h / 12.
    const auto logChoose = [](double n, double k) {
        return std::lgamma(n + 1) - std::lgamma(k + 1) - std::lgamma(n - k + 1);
    };
    constexpr std::int64_t kThreshold = kStraightPrize + 5 * kOrderPrize;
    double atLeast = 0.0;
    for (int held = 0; held <= 12; ++held) {
        const double chance =
            std::exp(logChoose(12, held) + logChoose(9990 - 12, static_cast<double>(kSetLines) - held) -
                     logChoose(9990, kSetLines));
        const double withStraight = held / 12.0;
        if (held >= 1 && kStraightPrize + (held - 1) * kOrderPrize >= kThreshold) {
            atLeast += chance * withStraight;
        }
        if (held * kOrderPrize >= kThreshold) {
            atLeast += chance * (1.0 - withStraight);
        }
    }
    const ChanceVerdict verdict = JudgeAgainstChance(targets, kThreshold, 40000, 5);
    EXPECT_NEAR(verdict.pValue, atLeast, 0.01);
    EXPECT_NEAR(verdict.expectedPayout, kSetLines / 9990.0 * (kStraightPrize + 11 * kOrderPrize), 1e-6);
}

// The band along the draws: at most 200 points, the last after every draw
// and equal to the final band, each point's cost and expectation those of
// the draws up to it.
TEST(ChanceBandTest, ThePathFollowsTheDrawsToTheFinalBand)
{
    std::vector<ChanceTarget> targets;
    for (int draw = 1; draw <= 450; ++draw) {
        targets.push_back({"1234", PlayType::Box, 100, {0, kBoxPrize, 0, 0}, std::to_string(draw)});
    }
    const ChanceVerdict verdict = JudgeAgainstChance(targets, 0, 300, 9);
    ASSERT_EQ(verdict.path.size(), kMostChancePoints);
    const ChancePoint& last = verdict.path.back();
    EXPECT_EQ(last.targets, 450u);
    EXPECT_EQ(last.drawNumber, "450");
    EXPECT_EQ(last.cost, verdict.cost);
    EXPECT_DOUBLE_EQ(last.expectedPayout, verdict.expectedPayout);
    EXPECT_EQ(last.low, verdict.bandLow);
    EXPECT_EQ(last.high, verdict.bandHigh);
    for (std::size_t k = 1; k < verdict.path.size(); ++k) {
        const ChancePoint& point = verdict.path[k];
        EXPECT_GT(point.targets, verdict.path[k - 1].targets);
        EXPECT_EQ(point.drawNumber, std::to_string(point.targets));
        EXPECT_EQ(point.cost, static_cast<std::int64_t>(point.targets) * 100 * 200);
        EXPECT_NEAR(point.expectedPayout, static_cast<double>(point.targets) * 100 * 24 / 9990.0 * kBoxPrize,
                    1e-3);
        EXPECT_LE(point.low, point.expectedPayout);
        EXPECT_GE(point.high, point.expectedPayout);
    }
    EXPECT_TRUE(JudgeAgainstChance(targets, 0, 0, 9).path.empty());
}

TEST(ChanceBandTest, ASeedGivesTheSameVerdict)
{
    const ChanceVerdict first = JudgeAgainstChance(BoxTargets(), 900000, 500, 11);
    const ChanceVerdict again = JudgeAgainstChance(BoxTargets(), 900000, 500, 11);
    EXPECT_EQ(first.pValue, again.pValue);
    EXPECT_EQ(first.bandLow, again.bandLow);
    EXPECT_EQ(first.bandHigh, again.bandHigh);
}

// A random player judged against random players: the p-values spread over
// (0, 1], with about one in twenty below 0.05.
TEST(ChanceBandTest, RandomPlayAgainstItselfSpreadsItsPValues)
{
    const std::vector<ChanceTarget> targets = BoxTargets();
    std::vector<double> pValues;
    for (std::uint64_t seed = 1; seed <= 60; ++seed) {
        // The method's payout is one random player's, from a seed of its own.
        const ChanceVerdict player = JudgeAgainstChance(targets, 0, 1, 1000 + seed);
        const auto payout = static_cast<std::int64_t>(player.bandLow);
        pValues.push_back(JudgeAgainstChance(targets, payout, 400, seed).pValue);
    }
    const auto low = std::ranges::count_if(pValues, [](double p) { return p < 0.05; });
    const double mean =
        std::accumulate(pValues.begin(), pValues.end(), 0.0) / static_cast<double>(pValues.size());
    EXPECT_LE(low, 9);
    EXPECT_GT(mean, 0.4);
    EXPECT_LT(mean, 0.75);
    EXPECT_GT(*std::ranges::max_element(pValues), 0.8);
}

TEST(ChanceBandTest, TooFewDrawsCannotTell)
{
    const std::vector<ChanceTarget> targets(
        100, ChanceTarget{"1234", PlayType::Straight, 1, {900000, 0, 0, 0}, "1"});
    const ChanceVerdict verdict = JudgeAgainstChance(targets, 900000, 200, 3);
    EXPECT_FALSE(verdict.decidable);
    EXPECT_EQ(VerdictText(verdict), Utf8Text{"検証した回数が少なすぎて、偶然の差かどうか判断できません。"});
}

TEST(ChanceBandTest, TheVerdictSaysWhatThePValueMeans)
{
    ChanceVerdict verdict;
    verdict.decidable = true;
    verdict.pValue = 0.41;
    EXPECT_EQ(VerdictText(verdict), Utf8Text{"この差は偶然の範囲です（p = 0.41）。"});
    verdict.pValue = 0.004;
    EXPECT_EQ(VerdictText(verdict), Utf8Text{"ランダムな買い方より良い結果です（p = 0.004）。"
                                             "ただし、多くの方法を試すと偶然でもこの程度の差は出ます。"});
}

} // namespace
} // namespace kestrun
