#include <benchmark/benchmark.h>

#include "BenchHistory.h"
#include "analysis/DigitStatistics.h"
#include "prediction/PatternPrediction.h"

namespace kestrun {
namespace {

// With no cell excluded all 10,000 numbers are candidates and are thinned
// against the whole history.
void BM_PatternPredictionNothingExcluded(benchmark::State& state)
{
    CNumbersDataBase db = RandomHistory(10000);
    ComputeDigitStatistics(db, 0, [](int) {});
    PatternPredictionInput input;
    input.patternCount = 100;
    input.start = {10001, db.m_winningNumbers.back()};
    RunningFlag running{1};
    for (auto _ : state) {
        RandomGenerator random(7);
        PatternList result = PredictPatterns(db, input, random, running, [](int) {});
        benchmark::DoNotOptimize(result);
    }
}

BENCHMARK(BM_PatternPredictionNothingExcluded)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace kestrun
