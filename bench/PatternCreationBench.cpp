#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdint>

#include "LiteralKReduction.h"
#include "core/BoxReduction.h"
#include "core/PatternCreation.h"

namespace kestrun {
namespace {

constexpr std::uint32_t kSeed = 20240101;

// The full grid's pool as K-reduction sees it: 0000..9999 in ascending order.
PatternList FullPool()
{
    PatternList pool;
    pool.Reserve(10000);
    for (int value = 0; value < 10000; ++value) {
        pool.Append(PatternFromValue(value));
    }
    return pool;
}

using Phases = void (*)(PatternList&, RandomGenerator&, const RunningFlag&);

void LiteralPhases(PatternList& pool, RandomGenerator& random, const RunningFlag& running)
{
    LiteralReduceBoxDuplicatesRandomPhase(pool, random, running);
    LiteralReduceBoxDuplicatesSweepPhase(pool, running);
}

void FastPhases(PatternList& pool, RandomGenerator& random, const RunningFlag& running)
{
    ReduceBoxDuplicatesRandomPhase(pool, random, running);
    ReduceBoxDuplicatesSweepPhase(pool, running);
}

// Times only the reduction of a fresh pool with the same seed each iteration
// and returns the mean seconds per iteration.
double TimeKReduction(benchmark::State& state, Phases phases)
{
    const PatternList fullPool = FullPool();
    RunningFlag running{1};
    double totalSeconds = 0.0;
    for (auto _ : state) {
        PatternList pool = fullPool;
        RandomGenerator random(kSeed);
        const auto start = std::chrono::steady_clock::now();
        phases(pool, random, running);
        const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
        benchmark::DoNotOptimize(pool);
        state.SetIterationTime(elapsed.count());
        totalSeconds += elapsed.count();
    }
    return totalSeconds / static_cast<double>(state.iterations());
}

// Mean time of the literal run, for the speed-up shown on the fast line.
double g_literalSeconds = 0.0;

void BM_KReductionLiteral(benchmark::State& state)
{
    g_literalSeconds = TimeKReduction(state, LiteralPhases);
}

void BM_KReductionFast(benchmark::State& state)
{
    const double fastSeconds = TimeKReduction(state, FastPhases);
    if (g_literalSeconds > 0.0) {
        state.counters["speedup"] = g_literalSeconds / fastSeconds;
    }
}

// The argument is the game's number of digits: 4 or 3.
void BM_CreatePatternsFullBoxWithK(benchmark::State& state)
{
    PatternCreationInput input;
    input.game = static_cast<Game>(state.range(0));
    for (int position = 0; position < kPositionCount; ++position) {
        for (int digit = 0; digit < kDigitCount; ++digit) {
            input.grid.Select(position, digit);
        }
    }
    input.playType = PlayType::Box;
    ReductionOptions ticked;
    ticked.kReductionBox = true;
    input.options = EffectiveOptions(input.game, PlayType::Box, ticked);
    RunningFlag running{0};
    int runningTotal = 0;
    for (auto _ : state) {
        PatternList pool;
        PatternList lines;
        RandomGenerator random(kSeed);
        const CreationOutcome outcome =
            CreatePatterns(input, PlanPatterns{pool, lines}, runningTotal, random, running, [](int) {});
        benchmark::DoNotOptimize(outcome);
        benchmark::DoNotOptimize(lines);
    }
}

// The literal run scans the pool thousands of times; a few iterations show it.
BENCHMARK(BM_KReductionLiteral)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_KReductionFast)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CreatePatternsFullBoxWithK)
    ->Arg(static_cast<int>(Game::Numbers4))
    ->Arg(static_cast<int>(Game::Numbers3))
    ->Unit(benchmark::kMillisecond);

} // namespace
} // namespace kestrun
