/*
 * Times the digit statistics, and the two exports made from them, over 10,000 random draws of
 * either game. Both benchmarks build the history before the timed loop, and the second also
 * computes its statistics there.
 */
#include <benchmark/benchmark.h>
#include <cstdint>
#include <string>

#include "BenchHistory.h"
#include "analysis/AnalysisExport.h"
#include "analysis/DigitStatistics.h"
#include "core/NumberPattern.h"
#include "core/RandomGenerator.h"

namespace kestrun {
namespace {

// The argument is the game: 4 or 3.
void BM_AnalyseTenThousandDraws(benchmark::State& state)
{
    CNumbersDataBase db = RandomHistory(10000, static_cast<Game>(state.range(0)));
    for (auto _ : state) {
        // Each pass reuses the same db, so from the second on it starts with whatever the previous
        // pass left there.
        ComputeDigitStatistics(db, 0, [](int) {});
        benchmark::DoNotOptimize(db.m_transitionBest3.data());
    }
}

void BM_BuildBothExports(benchmark::State& state)
{
    CNumbersDataBase db = RandomHistory(10000, static_cast<Game>(state.range(0)));
    ComputeDigitStatistics(db, 0, [](int) {});
    const PositionListRows lists = StatisticsListsOf(db);
    for (auto _ : state) {
        // One iteration builds both exports, so the reported time is their sum.
        benchmark::DoNotOptimize(BuildAnalysisTextReport(1, lists, db.m_game));
        benchmark::DoNotOptimize(BuildAnalysisCsv(lists, db.m_game));
    }
}

BENCHMARK(BM_AnalyseTenThousandDraws)->Arg(4)->Arg(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BuildBothExports)->Arg(4)->Arg(3)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace kestrun
