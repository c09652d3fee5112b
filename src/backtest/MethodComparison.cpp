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

// Each part's cost and payout from the draws of the way's run that lie in
// it; none without parts.
std::vector<PartStanding> PartTotals(const BackTestResult& result, const std::vector<PartRange>& parts)
{
    std::vector<PartStanding> standings(parts.size());
    if (parts.empty()) {
        return standings;
    }
    for (const DrawOutcome& outcome : result.method) {
        PartStanding& standing = standings[PartOf(parts, outcome.drawNumber)];
        standing.cost += outcome.cost;
        standing.payout += outcome.payout;
    }
    return standings;
}

// The spans the random players judge: all the way's targets, then, with
// parts, each part's.
std::vector<TargetSpan> JudgedSpans(const BackTestResult& result, std::int64_t payout,
                                    const std::vector<PartRange>& parts,
                                    const std::vector<PartStanding>& standings)
{
    const std::vector<ChanceTarget>& targets = result.chanceTargets;
    std::vector<TargetSpan> spans{{0, targets.size(), payout}};
    if (!parts.empty()) {
        const auto choosing = static_cast<std::size_t>(
            std::ranges::partition_point(targets,
                                         [&parts](const ChanceTarget& target) {
                                             return PartOf(parts, target.drawNumber) ==
                                                    PartIndex(ComparisonPart::Choosing);
                                         }) -
            targets.begin());
        spans.push_back({0, choosing, standings[PartIndex(ComparisonPart::Choosing)].payout});
        spans.push_back({choosing, targets.size(), standings[PartIndex(ComparisonPart::Confirming)].payout});
    }
    return spans;
}

// The way's standing: its whole run, then each part, against both kinds of
// random players. Every way meets the same random players where it bought as
// many lines, so the differences between ways are not the baselines' noise;
// one pass of them judges the whole and the parts, a part reading what a
// player gained at its own draws, so the two parts' p-values share no random
// numbers.
MethodStanding Judged(Utf8Text name, BackTestResult result, const std::vector<PartRange>& parts,
                      std::size_t baselines, std::uint64_t seed)
{
    const std::int64_t payout = TotalsOf(result.method).payout;
    std::vector<PartStanding> standings = PartTotals(result, parts);
    const std::vector<TargetSpan> spans = JudgedSpans(result, payout, parts, standings);
    BothKindsOfPlayers judged = JudgeSpansAgainstBothKinds(result.chanceTargets, spans, baselines, seed);
    std::vector<ChanceVerdict>& verdicts = judged.uniform;
    std::vector<ClassMixVerdict>& classMixes = judged.classMatched;
    for (std::size_t part = 0; part < standings.size(); ++part) {
        standings[part].verdict = std::move(verdicts[part + 1]);
        standings[part].classMix = std::move(classMixes[part + 1]);
    }
    return MethodStanding{std::move(name),
                          std::move(result),
                          std::move(verdicts.front()),
                          1.0,
                          std::move(classMixes.front()),
                          std::move(standings)};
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
        outcomes[k] = Judged(methods[k].name, std::move(*result), comparison.parts, baselines, request.seed);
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
