#include <benchmark/benchmark.h>

#include "BenchHistory.h"
#include "NumberLists.h"
#include "core/LineFilter.h"

namespace kestrun {
namespace {

// Every condition on, over the full grid's 10,000 lines, the recent-winner
// condition reading the whole of a 10,000-draw history.
void BM_FilterFullGridEveryCondition(benchmark::State& state)
{
    const PatternList lines = EveryNumber();
    const CNumbersDataBase history = RandomHistory(10000);
    LineFilterSet filters;
    filters.digitSum = FilterRange{10, 26};
    filters.oddDigits = FilterRange{1, 3};
    filters.highDigits = FilterRange{1, 3};
    filters.excludeEqualNeighbours = true;
    filters.excludeRuns = true;
    filters.notWonWithin = 10000;
    filters.excludedNumbers = {PatternFromValue(1234), PatternFromValue(5678), PatternFromValue(9012)};
    for (auto _ : state) {
        FilterResult result = FilterLines(lines, filters, history.m_winningNumbers, {});
        benchmark::DoNotOptimize(result);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(lines.Size()));
}
BENCHMARK(BM_FilterFullGridEveryCondition)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace kestrun
