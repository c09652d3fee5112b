#include "backtest/ChanceBand.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <random>
#include <tuple>

#include "backtest/RandomLines.h"
#include "core/YenText.h"

namespace kestrun {

// A uniform value in [0, 1) from 53 bits, the same on every platform.
double UnitValue(std::mt19937_64& random)
{
    return static_cast<double>(random() >> 11) * 0x1.0p-53;
}

namespace {

// The index of the nearest rank to `share` among `count` values, 0 < count.
std::size_t NearestRank(std::size_t count, double share)
{
    const auto index = static_cast<std::size_t>(std::floor(share * static_cast<double>(count - 1) + 0.5));
    return std::min(index, count - 1);
}

} // namespace

double Quantile(const std::vector<std::int64_t>& sorted, double share)
{
    return sorted.empty() ? 0.0 : static_cast<double>(sorted[NearestRank(sorted.size(), share)]);
}

namespace {

// A draw as a random player meets it: how many of its winning numbers the
// player holds, and what they pay.
struct DrawChance {
    const std::vector<double>* heldLaw = nullptr; // chance of holding at most 0, 1, … winners
    double noneHeld = 1.0;                        // heldLaw's first entry, read at every draw
    std::size_t winners = 0;
    std::int64_t prize = 0; // each winning number's; for set, each non-straight order's
    std::int64_t straightOrderPrize = 0;
    bool hasStraightOrder = false; // set: one of the winners pays the straight prize
};

double LogChooseOf(std::size_t n, std::size_t k)
{
    return LogChoose(static_cast<double>(n), static_cast<double>(k));
}

// The hypergeometric law of the winners among `lines` different numbers of
// `numbers`, `winners` of which win, cumulated; the last entry is exactly 1
// so a draw below 1 always finds its count.
std::vector<double> HeldCountLaw(std::size_t numbers, std::size_t winners, std::size_t lines)
{
    const std::size_t most = std::min(winners, lines);
    const std::size_t least = lines + winners > numbers ? lines + winners - numbers : 0;
    const double all = LogChooseOf(numbers, lines);
    std::vector<double> cumulative(most + 1, 0.0);
    double sum = 0.0;
    for (std::size_t held = least; held <= most; ++held) {
        sum += std::exp(LogChooseOf(winners, held) + LogChooseOf(numbers - winners, lines - held) - all);
        cumulative[held] = sum;
    }
    cumulative.back() = 1.0;
    return cumulative;
}

class DrawChances
{
public:
    const DrawChance& Add(const ChanceTarget& target, WinningPool pool)
    {
        DrawChance draw;
        const int arrangements = Arrangements(target.winningNumber);
        const auto prize = [&target](HitKind kind) { return target.prizes[CategoryIndex(kind)]; };
        switch (target.playType) {
        case PlayType::Straight:
            draw.winners = 1;
            draw.prize = prize(HitKind::Straight);
            break;
        case PlayType::Box:
            // One digit repeated cannot be bought as box or set: nothing wins.
            draw.winners = arrangements > 1 ? static_cast<std::size_t>(arrangements) : 0;
            draw.prize = prize(HitKind::Box);
            break;
        case PlayType::Set:
            draw.winners = arrangements > 1 ? static_cast<std::size_t>(arrangements) : 0;
            draw.prize = prize(HitKind::SetBox);
            draw.straightOrderPrize = prize(HitKind::SetStraight);
            draw.hasStraightOrder = true;
            break;
        case PlayType::Mini:
            // The last two digits in their order; ナンバーズ4 sells no ミニ.
            draw.winners = target.game == Game::Numbers3 ? 1 : 0;
            draw.prize = prize(HitKind::Mini);
            break;
        }
        const std::size_t lines = std::min(pool.lines, pool.numbers);
        auto [law, added] = m_laws.try_emplace({pool.numbers, draw.winners, lines});
        if (added) {
            law->second = HeldCountLaw(pool.numbers, draw.winners, lines);
        }
        draw.heldLaw = &law->second;
        draw.noneHeld = law->second.front();
        return m_draws.emplace_back(draw);
    }

    const std::vector<DrawChance>& Draws() const { return m_draws; }

private:
    // Draws of the same counts share their law; a map keeps it in place.
    std::map<std::tuple<std::size_t, std::size_t, std::size_t>, std::vector<double>> m_laws;
    std::vector<DrawChance> m_draws;
};

// What one line drawn from the pool pays on average: the winners all lie in
// the pool, so their prizes spread over its numbers instead of over every
// purchasable number.
double PoolPayoutPerLine(const ChanceTarget& target, double purchasable, std::size_t poolNumbers)
{
    if (poolNumbers == 0) {
        return 0.0;
    }
    return ExpectedPayoutPerLine(target.winningNumber, target.playType, target.prizes, target.game) *
           (purchasable / static_cast<double>(poolNumbers));
}

// One random player's payout at a draw with winners, `value` being the
// uniform value that decides how many it holds. The winners it holds are a
// uniform choice among the winners, so the straight order is among them
// with the chance held / winners, which takes a second value.
std::int64_t HeldPayout(const DrawChance& draw, double value, std::mt19937_64& random)
{
    // Most players hold no winner: the law's search is for the others.
    if (value < draw.noneHeld) {
        return 0;
    }
    const std::vector<double>& law = *draw.heldLaw;
    const auto held = static_cast<std::size_t>(std::ranges::upper_bound(law, value) - law.begin());
    if (held == 0) {
        return 0;
    }
    const auto others = static_cast<std::int64_t>(held);
    if (draw.hasStraightOrder &&
        UnitValue(random) * static_cast<double>(draw.winners) < static_cast<double>(held)) {
        return draw.straightOrderPrize + (others - 1) * draw.prize;
    }
    return others * draw.prize;
}

// Quantile's value without sorting: the payouts are reordered.
double SelectedQuantile(std::vector<std::int64_t>& payouts, double share)
{
    if (payouts.empty()) {
        return 0.0;
    }
    const auto nth = payouts.begin() + static_cast<std::ptrdiff_t>(NearestRank(payouts.size(), share));
    std::ranges::nth_element(payouts, nth);
    return static_cast<double>(*nth);
}

// The counts of targets after which the band is taken: evenly spread, the
// last being all of them.
std::vector<std::size_t> PathEnds(std::size_t targets)
{
    const std::size_t points = std::min(targets, kMostChancePoints);
    std::vector<std::size_t> ends;
    ends.reserve(points);
    for (std::size_t point = 1; point <= points; ++point) {
        // Rounds up: 500 targets over 200 points end at 3, 5, 8 and so on to 500. With no more
        // targets than points, every draw is an end.
        ends.push_back((point * targets + points - 1) / points);
    }
    return ends;
}

// Where the random players' running payouts are read: after the targets
// before each span and after each of its path ends.
class Checkpoints
{
public:
    Checkpoints(const std::vector<TargetSpan>& spans, std::size_t targets) : m_index(targets + 1, kNone)
    {
        for (const TargetSpan& span : spans) {
            Mark(span.first);
            for (const std::size_t end : PathEnds(span.end - span.first)) {
                Mark(span.first + end);
            }
        }
        for (std::size_t position = 0; position <= targets; ++position) {
            if (m_index[position] != kNone) {
                m_index[position] = m_positions.size();
                m_positions.push_back(position);
            }
        }
    }

    // The checkpoints' positions, rising.
    const std::vector<std::size_t>& Positions() const { return m_positions; }

    std::size_t IndexOf(std::size_t position) const { return m_index[position]; }

private:
    static constexpr std::size_t kNone = static_cast<std::size_t>(-1);

    void Mark(std::size_t position) { m_index[position] = 0; }

    std::vector<std::size_t> m_index;
    std::vector<std::size_t> m_positions;
};

// The random players' payouts from the first target to each checkpoint:
// row per checkpoint, column per player.
using RunningTable = std::vector<std::vector<std::int64_t>>;

// RunningTable per set of draws of the same targets, from one generator:
// at each draw with winners a player draws one value, which every set
// reads. Drawn for one set, or for sets none of whose draws takes a second
// value, each set's table is what it would be drawn alone.
std::vector<RunningTable> RunningPayouts(const std::vector<const std::vector<DrawChance>*>& sets,
                                         const std::vector<std::size_t>& positions, std::size_t baselines,
                                         std::uint64_t seed)
{
    std::mt19937_64 random(seed);
    std::vector<RunningTable> tables(sets.size(),
                                     RunningTable(positions.size(), std::vector<std::int64_t>(baselines, 0)));
    // A checkpoint before any target reads nothing gained.
    const std::size_t firstRead = !positions.empty() && positions.front() == 0 ? 1 : 0;
    const std::vector<DrawChance>& first = *sets.front();
    std::vector<std::int64_t> payouts(sets.size());
    for (std::size_t player = 0; player < baselines; ++player) {
        std::ranges::fill(payouts, 0);
        std::size_t read = firstRead;
        // Every draw, read or not: a span's players do not hang on which
        // other spans are judged.
        for (std::size_t k = 0; k < first.size(); ++k) {
            // The winners are the target's, whatever the pool.
            if (first[k].winners != 0) {
                const double value = UnitValue(random);
                for (std::size_t set = 0; set < sets.size(); ++set) {
                    payouts[set] += HeldPayout((*sets[set])[k], value, random);
                }
            }
            if (read < positions.size() && k + 1 == positions[read]) {
                for (std::size_t set = 0; set < sets.size(); ++set) {
                    tables[set][read][player] = payouts[set];
                }
                ++read;
            }
        }
    }
    return tables;
}

// The cost, the expected payout, whether the draws can tell and the path's
// points of the span's targets, without the random players' band.
ChanceVerdict SpanFigures(const std::vector<ChanceTarget>& targets, const std::vector<WinningPool>& pools,
                          const TargetSpan& span, std::size_t baselines)
{
    ChanceVerdict verdict;
    const std::vector<std::size_t> ends = PathEnds(span.end - span.first);
    double expectedRareHits = 0.0;
    for (std::size_t k = span.first; k < span.end; ++k) {
        const ChanceTarget& target = targets[k];
        verdict.cost += static_cast<std::int64_t>(target.lines) * kLinePrice;
        const auto purchasable = static_cast<double>(PurchasableCount(target.playType, target.game));
        verdict.expectedPayout += PoolPayoutPerLine(target, purchasable, pools[k].numbers) *
                                  static_cast<double>(std::min(pools[k].lines, pools[k].numbers));
        expectedRareHits += static_cast<double>(target.lines) / purchasable;
        const std::size_t done = k + 1 - span.first;
        if (baselines > 0 && done == ends[verdict.path.size()]) {
            verdict.path.push_back({done, target.drawNumber, verdict.cost, verdict.expectedPayout, 0.0, 0.0});
        }
    }
    verdict.decidable = expectedRareHits >= 1.0;
    return verdict;
}

// The band along the span's path and the p-value of its payout, from the
// players' running payouts.
void SetBand(ChanceVerdict& verdict, const TargetSpan& span, const Checkpoints& checkpoints,
             const RunningTable& running)
{
    const std::vector<std::int64_t>& before = running[checkpoints.IndexOf(span.first)];
    std::vector<std::int64_t> gains(before.size());
    for (ChancePoint& point : verdict.path) {
        const std::vector<std::int64_t>& after = running[checkpoints.IndexOf(span.first + point.targets)];
        for (std::size_t player = 0; player < gains.size(); ++player) {
            gains[player] = after[player] - before[player];
        }
        point.low = SelectedQuantile(gains, kBandLow);
        point.high = SelectedQuantile(gains, kBandHigh);
    }
    if (verdict.path.empty()) {
        return;
    }
    // The gains are those of the last point, reordered.
    const auto atLeast =
        std::ranges::count_if(gains, [&span](std::int64_t gain) { return gain >= span.payout; });
    verdict.pValue = static_cast<double>(1 + atLeast) / static_cast<double>(gains.size() + 1);
    verdict.bandLow = verdict.path.back().low;
    verdict.bandHigh = verdict.path.back().high;
}

} // namespace

std::vector<WinningPool> UniformPools(const std::vector<ChanceTarget>& targets)
{
    std::vector<WinningPool> pools;
    pools.reserve(targets.size());
    for (const ChanceTarget& target : targets) {
        pools.push_back({PurchasableCount(target.playType, target.game), target.lines});
    }
    return pools;
}

ChanceVerdict JudgeAgainstChance(const std::vector<ChanceTarget>& targets, std::int64_t payout,
                                 std::size_t baselines, std::uint64_t seed)
{
    return JudgeAgainstPools(targets, UniformPools(targets), payout, baselines, seed);
}

ChanceVerdict JudgeAgainstPools(const std::vector<ChanceTarget>& targets,
                                const std::vector<WinningPool>& pools, std::int64_t payout,
                                std::size_t baselines, std::uint64_t seed)
{
    return JudgeSpansAgainstPoolSets(targets, {pools}, {{0, targets.size(), payout}}, baselines, seed)
        .front()
        .front();
}

std::vector<std::vector<ChanceVerdict>>
JudgeSpansAgainstPoolSets(const std::vector<ChanceTarget>& targets,
                          const std::vector<std::vector<WinningPool>>& poolSets,
                          const std::vector<TargetSpan>& spans, std::size_t baselines, std::uint64_t seed)
{
    const bool secondValue = std::ranges::any_of(
        targets, [](const ChanceTarget& target) { return target.playType == PlayType::Set; });
    if (secondValue && poolSets.size() > 1) {
        std::vector<std::vector<ChanceVerdict>> verdicts;
        for (const std::vector<WinningPool>& pools : poolSets) {
            verdicts.push_back(JudgeSpansAgainstPoolSets(targets, {pools}, spans, baselines, seed).front());
        }
        return verdicts;
    }
    std::vector<std::vector<ChanceVerdict>> verdicts(poolSets.size());
    for (std::size_t set = 0; set < poolSets.size(); ++set) {
        for (const TargetSpan& span : spans) {
            verdicts[set].push_back(SpanFigures(targets, poolSets[set], span, baselines));
        }
    }
    if (baselines == 0 || poolSets.empty()) {
        return verdicts;
    }
    std::vector<DrawChances> draws(poolSets.size());
    std::vector<const std::vector<DrawChance>*> sets;
    for (std::size_t set = 0; set < poolSets.size(); ++set) {
        for (std::size_t k = 0; k < targets.size(); ++k) {
            draws[set].Add(targets[k], poolSets[set][k]);
        }
        sets.push_back(&draws[set].Draws());
    }
    const Checkpoints checkpoints(spans, targets.size());
    const std::vector<RunningTable> running = RunningPayouts(sets, checkpoints.Positions(), baselines, seed);
    for (std::size_t set = 0; set < poolSets.size(); ++set) {
        for (std::size_t k = 0; k < spans.size(); ++k) {
            SetBand(verdicts[set][k], spans[k], checkpoints, running[set]);
        }
    }
    return verdicts;
}

std::string PercentText(double payout, std::int64_t cost)
{
    return ReturnRateText(std::llround(payout), cost) + (cost > 0 ? "%" : "");
}

Utf8Text VerdictText(const ChanceVerdict& verdict)
{
    if (!verdict.decidable) {
        return {"検証した回数が少なすぎて、偶然の差かどうか判断できません。"};
    }
    const std::string p = "（p = " + PValueText(verdict.pValue) + "）。";
    if (verdict.pValue < kSignificance) {
        return {"ランダムな買い方より良い結果です" + p +
                "ただし、多くの方法を試すと偶然でもこの程度の差は出ます。"};
    }
    return {"この差は偶然の範囲です" + p};
}

} // namespace kestrun
