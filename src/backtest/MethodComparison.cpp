#include "backtest/MethodComparison.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <utility>

#include "backtest/BackTestReport.h"
#include "core/DecimalText.h"
#include "core/text/Sjis.h"

namespace kestrun {

namespace {

// The confirming part's random players draw from a generator of their own:
// a way's p-values in the two parts then share no random numbers.
constexpr std::uint64_t kConfirmingSeedOffset = 0x2545F4914F6CDD1DULL;

std::expected<void, BackTestError> CheckMethods(const std::vector<ComparedMethod>& methods, Game game)
{
    for (const ComparedMethod& compared : methods) {
        if (auto checked = CheckMethod(compared.method, game); !checked) {
            // The name may come from a file, with characters Shift-JIS lacks.
            return Fail(checked.error().code,
                        SjisOf(compared.name).bytes + Sjis(": ") + checked.error().message.bytes);
        }
    }
    return {};
}

std::int64_t DrawValue(const std::string& drawNumber)
{
    return ReadLeadingInteger(drawNumber);
}

// The stored draws of the request's range, as the back-test plays them.
std::vector<std::int64_t> TargetDraws(const CNumbersDataBase& database, const BackTestRequest& request)
{
    std::vector<std::int64_t> draws;
    const std::size_t stored = std::min(database.m_drawNumbers.size(), database.m_winningNumbers.size());
    for (std::size_t k = 0; k < stored; ++k) {
        const std::int64_t draw = DrawValue(database.m_drawNumbers[k]);
        if (draw >= request.firstDraw && draw <= request.lastDraw) {
            draws.push_back(draw);
        }
    }
    return draws;
}

// The two parts' draws: the choosing part ends at the split draw, or holds
// the first half of the targets (the larger half when their count is odd).
std::expected<std::vector<PartRange>, BackTestError> PartRanges(const std::vector<std::int64_t>& draws,
                                                                const ConfirmationSplit& split)
{
    const auto choosing = split.lastChoosingDraw
                              ? static_cast<std::size_t>(
                                    std::ranges::upper_bound(draws, *split.lastChoosingDraw) - draws.begin())
                              : (draws.size() + 1) / 2;
    if (choosing == 0 || choosing >= draws.size()) {
        return Fail(
            BackTestErrorCode::NoTarget,
            Sjis("選ぶ範囲と確かめる範囲の両方に検証する開催回が必要です。分ける回を変えてください。"));
    }
    return std::vector<PartRange>{{draws.front(), draws[choosing - 1]}, {draws[choosing], draws.back()}};
}

std::size_t PartOf(const std::vector<PartRange>& parts, const std::string& drawNumber)
{
    return DrawValue(drawNumber) <= parts[PartIndex(ComparisonPart::Choosing)].lastDraw
               ? PartIndex(ComparisonPart::Choosing)
               : PartIndex(ComparisonPart::Confirming);
}

// Each part's figures from the draws of the way's run that lie in it.
std::vector<PartStanding> JudgedParts(const BackTestResult& result, const std::vector<PartRange>& parts,
                                      std::size_t baselines, std::uint64_t seed)
{
    std::vector<PartStanding> standings(parts.size());
    std::vector<std::vector<ChanceTarget>> targets(parts.size());
    for (const DrawOutcome& outcome : result.method) {
        PartStanding& standing = standings[PartOf(parts, outcome.drawNumber)];
        standing.cost += outcome.cost;
        standing.payout += outcome.payout;
    }
    for (const ChanceTarget& target : result.chanceTargets) {
        targets[PartOf(parts, target.drawNumber)].push_back(target);
    }
    for (std::size_t part = 0; part < parts.size(); ++part) {
        const std::uint64_t partSeed =
            part == PartIndex(ComparisonPart::Confirming) ? seed + kConfirmingSeedOffset : seed;
        standings[part].verdict =
            JudgeAgainstChance(targets[part], standings[part].payout, baselines, partSeed);
        if (!targets[part].empty()) {
            standings[part].classMix =
                JudgeAgainstClassMatched(targets[part], standings[part].payout, baselines, partSeed);
        }
    }
    return standings;
}

template <typename Standing> void AdjustForTheNumberCompared(std::vector<Standing*> standings)
{
    std::vector<double> pValues;
    for (const Standing* standing : standings) {
        pValues.push_back(standing->verdict.pValue);
    }
    const std::vector<double> adjusted = HolmAdjusted(pValues);
    for (std::size_t k = 0; k < standings.size(); ++k) {
        standings[k]->adjustedPValue = adjusted[k];
    }
}

void AdjustEveryPart(ComparisonResult& comparison)
{
    std::vector<MethodStanding*> whole;
    std::vector<PartStanding*> choosing;
    for (MethodStanding& standing : comparison.methods) {
        whole.push_back(&standing);
        if (!standing.parts.empty()) {
            choosing.push_back(&standing.parts[PartIndex(ComparisonPart::Choosing)]);
        }
    }
    AdjustForTheNumberCompared(whole);
    AdjustForTheNumberCompared(choosing);
}

bool CanBeTold(const PartStanding& standing)
{
    return !standing.verdict.path.empty() && standing.verdict.decidable;
}

// Ways the draws can tell first, by adjusted p-value, then p-value.
bool RanksBefore(const PartStanding& a, const PartStanding& b)
{
    if (CanBeTold(a) != CanBeTold(b)) {
        return CanBeTold(a);
    }
    return CanBeTold(a) &&
           std::pair(a.adjustedPValue, a.verdict.pValue) < std::pair(b.adjustedPValue, b.verdict.pValue);
}

const PartStanding& Choosing(const MethodStanding& standing)
{
    return standing.parts[PartIndex(ComparisonPart::Choosing)];
}

// What one way's job leaves: its standing, or why it could not run.
using WayOutcome = std::optional<std::expected<MethodStanding, BackTestError>>;

// The progress of ways running side by side as one rising percentage.
class SharedProgress
{
public:
    SharedProgress(std::size_t ways, const ProgressSink& sink) : m_percents(ways, 0), m_sink(sink) {}

    ProgressSink Of(std::size_t way)
    {
        return [this, way](int percent) {
            const std::lock_guard lock(m_mutex);
            m_sum += percent - m_percents[way];
            m_percents[way] = percent;
            const int overall = static_cast<int>(m_sum / std::ssize(m_percents));
            if (overall > m_shown) {
                m_shown = overall;
                m_sink(overall);
            }
        };
    }

private:
    std::mutex m_mutex;
    std::vector<int> m_percents;
    std::int64_t m_sum = 0;
    int m_shown = -1;
    const ProgressSink& m_sink;
};

} // namespace

const MethodStanding* ChosenMethod(const ComparisonResult& comparison)
{
    const MethodStanding* best = nullptr;
    for (const MethodStanding& standing : comparison.methods) {
        if (standing.parts.empty() || !CanBeTold(Choosing(standing))) {
            continue;
        }
        if (best == nullptr || RanksBefore(Choosing(standing), Choosing(*best))) {
            best = &standing;
        }
    }
    return best;
}

std::expected<ComparisonResult, BackTestError>
RunComparison(const CNumbersDataBase& database, const DrawDetailsStore& details,
              const BackTestRequest& request, const std::vector<ComparedMethod>& methods,
              std::size_t baselines, RunningFlag& running, const ProgressSink& progress,
              const std::optional<ConfirmationSplit>& split, std::size_t threads)
{
    if (auto checked = CheckMethods(methods, database.m_game); !checked) {
        return std::unexpected(std::move(checked.error()));
    }
    ComparisonResult comparison;
    if (split) {
        auto parts = PartRanges(TargetDraws(database, request), *split);
        if (!parts) {
            return std::unexpected(std::move(parts.error()));
        }
        comparison.parts = std::move(*parts);
    }
    std::vector<WayOutcome> outcomes(methods.size());
    SharedProgress shared(methods.size(), progress);
    const std::size_t started = RunInParallel(methods.size(), threads, running, [&](std::size_t k) {
        BackTestRequest one = request;
        one.method = methods[k].method;
        auto result = RunBackTest(database, details, one, running, shared.Of(k));
        if (!result) {
            outcomes[k] = std::unexpected(std::move(result.error()));
            return;
        }
        // Every way meets the same random players where it bought as many
        // lines: the differences between ways are not the baselines' noise.
        const std::int64_t payout = TotalsOf(result->method).payout;
        ChanceVerdict verdict = JudgeAgainstChance(result->chanceTargets, payout, baselines, request.seed);
        ClassMixVerdict classMix =
            JudgeAgainstClassMatched(result->chanceTargets, payout, baselines, request.seed);
        std::vector<PartStanding> parts;
        if (split) {
            parts = JudgedParts(*result, comparison.parts, baselines, request.seed);
        }
        outcomes[k] = MethodStanding{methods[k].name,     std::move(*result), std::move(verdict), 1.0,
                                     std::move(classMix), std::move(parts)};
    });
    comparison.stopped = started < methods.size();
    for (std::size_t k = 0; k < started; ++k) {
        if (!*outcomes[k]) {
            return std::unexpected(std::move(outcomes[k]->error()));
        }
        comparison.stopped = comparison.stopped || (*outcomes[k])->result.stopped;
        comparison.methods.push_back(std::move(**outcomes[k]));
    }
    AdjustEveryPart(comparison);
    if (split) {
        std::ranges::stable_sort(comparison.methods, [](const MethodStanding& a, const MethodStanding& b) {
            return RanksBefore(Choosing(a), Choosing(b));
        });
    }
    return comparison;
}

} // namespace kestrun
