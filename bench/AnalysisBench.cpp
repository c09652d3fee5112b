/*
 * Times the digit analysis of a random 10,000-draw history and, separately, the building of the
 * text report and the CSV from its results. Each benchmark makes its history before the timed
 * loop, so generating it is not measured.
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

void BM_AnalyseTenThousandDraws(benchmark::State& state)
{
    CNumbersDataBase db = RandomHistory(10000);
    for (auto _ : state) {
        ComputeDigitStatistics(db, 0, [](int) {});
        benchmark::DoNotOptimize(db.m_transitionBest3.data());
    }
}

void BM_BuildBothExports(benchmark::State& state)
{
    CNumbersDataBase db = RandomHistory(10000);
    // Analysed and turned into lists once, ahead of the loop, so only the text building counts.
    ComputeDigitStatistics(db, 0, [](int) {});
    const PositionListRows lists = StatisticsListsOf(db);
    for (auto _ : state) {
        benchmark::DoNotOptimize(BuildAnalysisTextReport(1, lists));
        benchmark::DoNotOptimize(BuildAnalysisCsv(lists));
    }
}

BENCHMARK(BM_AnalyseTenThousandDraws)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BuildBothExports)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace kestrun
