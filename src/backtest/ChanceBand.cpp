#include "backtest/ChanceBand.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <random>

#include "backtest/RandomLines.h"
#include "core/YenText.h"
#include "core/text/Format.h"

namespace kestrun {

namespace {

constexpr double kSignificance = 0.05;
constexpr double kBandLow = 0.025;
constexpr double kBandHigh = 0.975;

// The numbers of one draw that win, each with what it pays a line.
struct WinningNumbers {
    std::size_t purchasable = 0;
    std::size_t lines = 0;
    std::vector<std::int64_t> payouts;
};

WinningNumbers WinnersOf(const ChanceTarget& target)
{
    WinningNumbers winners{PurchasableCount(target.playType), target.lines, {}};
    const int arrangements = Arrangements(target.winningNumber);
    const auto prize = [&target](HitKind kind) { return target.prizes[CategoryIndex(kind)]; };
    switch (target.playType) {
    case PlayType::Straight:
        winners.payouts.push_back(prize(HitKind::Straight));
        break;
    case PlayType::Box:
        // Four equal digits cannot be bought as box: nothing wins.
        if (arrangements > 1) {
            winners.payouts.assign(static_cast<std::size_t>(arrangements), prize(HitKind::Box));
        }
        break;
    case PlayType::Set:
        if (arrangements > 1) {
            winners.payouts.assign(static_cast<std::size_t>(arrangements - 1), prize(HitKind::SetBox));
            winners.payouts.push_back(prize(HitKind::SetStraight));
        }
        break;
    }
    return winners;
}

// A uniform value in [0, 1) from 53 bits, the same on every platform.
double UnitValue(std::mt19937_64& random)
{
    return static_cast<double>(random() >> 11) * 0x1.0p-53;
}

// One random player's payout at a draw: the lines are a uniform choice of
// different purchasable numbers, so each winning number in turn is among
// them with the chance of the places left among the numbers left.
std::int64_t RandomPayout(const WinningNumbers& winners, std::mt19937_64& random)
{
    std::size_t places = std::min(winners.lines, winners.purchasable);
    std::size_t numbers = winners.purchasable;
    std::int64_t payout = 0;
    for (const std::int64_t prize : winners.payouts) {
        if (places == 0) {
            break;
        }
        if (UnitValue(random) * static_cast<double>(numbers) < static_cast<double>(places)) {
            payout += prize;
            --places;
        }
        --numbers;
    }
    return payout;
}

double Quantile(const std::vector<std::int64_t>& sorted, double share)
{
    if (sorted.empty()) {
        return 0.0;
    }
    const auto index =
        static_cast<std::size_t>(std::floor(share * static_cast<double>(sorted.size() - 1) + 0.5));
    return static_cast<double>(sorted[std::min(index, sorted.size() - 1)]);
}

std::string PValueText(double pValue)
{
    return pValue >= 0.01 ? Format("%.2f", pValue) : Format("%.3f", pValue);
}

} // namespace

ChanceVerdict JudgeAgainstChance(const std::vector<ChanceTarget>& targets, std::int64_t payout,
                                 std::size_t baselines, std::uint64_t seed)
{
    ChanceVerdict verdict;
    std::vector<WinningNumbers> winners;
    winners.reserve(targets.size());
    double expectedRareHits = 0.0;
    for (const ChanceTarget& target : targets) {
        winners.push_back(WinnersOf(target));
        verdict.cost += static_cast<std::int64_t>(target.lines) * 200;
        verdict.expectedPayout +=
            ExpectedPayoutPerLine(target.winningNumber, target.playType, target.prizes) *
            static_cast<double>(target.lines);
        expectedRareHits +=
            static_cast<double>(target.lines) / static_cast<double>(PurchasableCount(target.playType));
    }
    verdict.decidable = expectedRareHits >= 1.0;
    if (baselines == 0) {
        return verdict;
    }
    std::mt19937_64 random(seed);
    std::vector<std::int64_t> payouts(baselines, 0);
    for (std::int64_t& baseline : payouts) {
        for (const WinningNumbers& draw : winners) {
            baseline += RandomPayout(draw, random);
        }
    }
    const auto atLeast =
        std::ranges::count_if(payouts, [payout](std::int64_t value) { return value >= payout; });
    verdict.pValue = static_cast<double>(1 + atLeast) / static_cast<double>(baselines + 1);
    std::ranges::sort(payouts);
    verdict.bandLow = Quantile(payouts, kBandLow);
    verdict.bandHigh = Quantile(payouts, kBandHigh);
    return verdict;
}

std::vector<double> HolmAdjusted(const std::vector<double>& pValues)
{
    std::vector<std::size_t> order(pValues.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::ranges::stable_sort(order,
                             [&pValues](std::size_t a, std::size_t b) { return pValues[a] < pValues[b]; });
    std::vector<double> adjusted(pValues.size());
    double running = 0.0;
    for (std::size_t rank = 0; rank < order.size(); ++rank) {
        const double scaled = pValues[order[rank]] * static_cast<double>(order.size() - rank);
        running = std::max(running, std::min(1.0, scaled));
        adjusted[order[rank]] = running;
    }
    return adjusted;
}

std::string VerdictText(const ChanceVerdict& verdict)
{
    if (!verdict.decidable) {
        return "検証した回数が少なすぎて、偶然の差かどうか判断できません。";
    }
    const std::string p = "（p = " + PValueText(verdict.pValue) + "）。";
    if (verdict.pValue < kSignificance) {
        return "ランダムな買い方より良い結果です" + p +
               "ただし、多くの方法を試すと偶然でもこの程度の差は出ます。";
    }
    return "この差は偶然の範囲です" + p;
}

std::string ChanceText(const ChanceVerdict& verdict)
{
    const auto rate = [&verdict](double payout) {
        return ReturnRateText(std::llround(payout), verdict.cost) + (verdict.cost > 0 ? "%" : "");
    };
    return "期待回収率: " + rate(verdict.expectedPayout) + "\n偶然の範囲: " + rate(verdict.bandLow) + "〜" +
           rate(verdict.bandHigh) + "\np値: " + PValueText(verdict.pValue) + "\n" + VerdictText(verdict) +
           "\n";
}

} // namespace kestrun
