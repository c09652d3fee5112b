#include "backtest/MethodComparison.h"

#include "backtest/BackTestReport.h"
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

void AdjustForTheNumberCompared(std::vector<MethodStanding>& standings)
{
    std::vector<double> pValues;
    for (const MethodStanding& standing : standings) {
        pValues.push_back(standing.verdict.pValue);
    }
    const std::vector<double> adjusted = HolmAdjusted(pValues);
    for (std::size_t k = 0; k < standings.size(); ++k) {
        standings[k].adjustedPValue = adjusted[k];
    }
}

} // namespace

std::expected<ComparisonResult, BackTestError>
RunComparison(const CNumbersDataBase& database, const DrawDetailsStore& details,
              const BackTestRequest& request, const std::vector<ComparedMethod>& methods,
              std::size_t baselines, RunningFlag& running, const ProgressSink& progress)
{
    if (auto checked = CheckMethods(methods, database.m_game); !checked) {
        return std::unexpected(std::move(checked.error()));
    }
    ComparisonResult comparison;
    for (std::size_t k = 0; k < methods.size() && !comparison.stopped; ++k) {
        BackTestRequest one = request;
        one.method = methods[k].method;
        const ProgressSink share = [&progress, k, count = methods.size()](int percent) {
            progress(static_cast<int>((k * 100 + static_cast<std::size_t>(percent)) / count));
        };
        auto result = RunBackTest(database, details, one, running, share);
        if (!result) {
            return std::unexpected(std::move(result.error()));
        }
        comparison.stopped = result->stopped;
        // Every way meets the same random players where it bought as many
        // lines: the differences between ways are not the baselines' noise.
        const std::int64_t payout = TotalsOf(result->method).payout;
        ChanceVerdict verdict = JudgeAgainstChance(result->chanceTargets, payout, baselines, request.seed);
        ClassMixVerdict classMix =
            JudgeAgainstClassMatched(result->chanceTargets, payout, baselines, request.seed);
        comparison.methods.push_back(
            {methods[k].name, std::move(*result), std::move(verdict), 1.0, std::move(classMix)});
    }
    AdjustForTheNumberCompared(comparison.methods);
    return comparison;
}

} // namespace kestrun
