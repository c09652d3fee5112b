#include <benchmark/benchmark.h>

#include "TestData.h"
#include "backtest/BackTest.h"
#include "backtest/ClassMatchedPlayers.h"
#include "backtest/MethodComparison.h"
#include "core/file/FileAccess.h"
#include "database/HistoryImport.h"

namespace kestrun {
namespace {

struct RealHistory {
    CNumbersDataBase database;
    DrawDetailsStore details;
};

RealHistory LoadHistoryFile(const std::string& path, Game game)
{
    RealHistory loaded;
    loaded.database.m_game = game;
    const auto bytes = ReadWholeFile(path);
    const auto table = ReadHistoryTable(*bytes, game);
    MergeHistory(loaded.database, loaded.details, *table);
    return loaded;
}

const RealHistory& LoadRealHistory()
{
    static const RealHistory history = LoadHistoryFile(BundledHistoryPath(), Game::Numbers4);
    return history;
}

const RealHistory& LoadRealNumbers3History()
{
    static const RealHistory history = LoadHistoryFile(BundledNumbers3HistoryPath(), Game::Numbers3);
    return history;
}

// The newest 1,000 draws of the real history as targets, seed 1.
BackTestRequest Newest1000Draws(const RealHistory& history)
{
    BackTestRequest request;
    request.lastDraw = std::stoll(history.database.m_drawNumbers.back());
    request.firstDraw = request.lastDraw - 999;
    request.seed = 1;
    return request;
}

// Pattern prediction of 20 straight lines at each of the last 1,000 draws of
// the real history, analysed from its first draw, with the random baseline.
void BM_BackTestPatternsLast1000RealDraws(benchmark::State& state)
{
    const RealHistory& history = LoadRealHistory();
    BackTestRequest request = Newest1000Draws(history);
    request.method = PatternMethod{{}, 20, PlayType::Straight};
    request.standInPrizes = {900000, 37500, 450000, 18700};
    for (auto _ : state) {
        RunningFlag running{1};
        const auto result = RunBackTest(history.database, history.details, request, running, [](int) {});
        benchmark::DoNotOptimize(result);
    }
}

BENCHMARK(BM_BackTestPatternsLast1000RealDraws)->Unit(benchmark::kMillisecond);

// Pattern prediction of 20 straight lines at every draw from the 100th to the
// newest (about 7,000 targets), beside the random lines of the same count.
BackTestRequest WholeHistoryOfPatterns(const RealHistory& history)
{
    BackTestRequest request;
    request.firstDraw = 100;
    request.lastDraw = std::stoll(history.database.m_drawNumbers.back());
    request.method = PatternMethod{{}, 20, PlayType::Straight};
    request.seed = 1;
    return request;
}

void BM_BackTestPatternsWholeHistory(benchmark::State& state)
{
    const RealHistory& history = LoadRealHistory();
    const BackTestRequest request = WholeHistoryOfPatterns(history);
    for (auto _ : state) {
        RunningFlag running{1};
        const auto result = RunBackTest(history.database, history.details, request, running, [](int) {});
        benchmark::DoNotOptimize(result);
    }
}

BENCHMARK(BM_BackTestPatternsWholeHistory)->Unit(benchmark::kMillisecond);

// The same, then 1,000 random players over the draws it played: the whole
// of what the window does for one method, in the game of the history.
void BackTestPatternsWholeHistoryWithBaselines(benchmark::State& state, const RealHistory& history)
{
    const BackTestRequest request = WholeHistoryOfPatterns(history);
    for (auto _ : state) {
        RunningFlag running{1};
        const auto result = RunBackTest(history.database, history.details, request, running, [](int) {});
        std::int64_t payout = 0;
        for (const DrawOutcome& outcome : result->method) {
            payout += outcome.payout;
        }
        benchmark::DoNotOptimize(JudgeAgainstChance(result->chanceTargets, payout, 1000, 1).pValue);
    }
}

void BM_BackTestPatternsWholeHistoryWithBaselines(benchmark::State& state)
{
    BackTestPatternsWholeHistoryWithBaselines(state, LoadRealHistory());
}

BENCHMARK(BM_BackTestPatternsWholeHistoryWithBaselines)->Unit(benchmark::kMillisecond);

void BM_Numbers3BackTestPatternsWholeHistoryWithBaselines(benchmark::State& state)
{
    BackTestPatternsWholeHistoryWithBaselines(state, LoadRealNumbers3History());
}

BENCHMARK(BM_Numbers3BackTestPatternsWholeHistoryWithBaselines)->Unit(benchmark::kMillisecond);

// The window's comparison of four ways over the last 1,000 real draws, each
// set against 1,000 random players.
void BM_FourWaysComparedOverLast1000RealDraws(benchmark::State& state)
{
    const RealHistory& history = LoadRealHistory();
    const BackTestRequest request = Newest1000Draws(history);
    const std::vector<ComparedMethod> methods{
        {"patterns", PatternMethod{{}, 20, PlayType::Straight}},
        {"numbers", NumbersMethod{{}, {2, 2, 2, 2}, PlayType::Straight, {}, 20}},
        {"patterns box", PatternMethod{{}, 20, PlayType::Box}},
        {"random", RandomMethod{20, PlayType::Straight}},
    };
    for (auto _ : state) {
        RunningFlag running{1};
        const auto comparison =
            RunComparison(history.database, history.details, request, methods, 1000, running, [](int) {});
        benchmark::DoNotOptimize(comparison);
    }
}

BENCHMARK(BM_FourWaysComparedOverLast1000RealDraws)->Unit(benchmark::kMillisecond);

// The eight ways a player compares, 20 lines each.
std::vector<ComparedMethod> EightWays()
{
    // ナンバーズ3 reads the first three counts.
    const PositionCounts picks{2, 2, 2, 2};
    std::vector<ComparedMethod> methods;
    for (const PlayType playType : {PlayType::Straight, PlayType::Box, PlayType::Set}) {
        methods.push_back({"patterns", PatternMethod{{}, 20, playType}});
        methods.push_back({"numbers", NumbersMethod{{}, picks, playType, {}, 20}});
    }
    methods.push_back({"random", RandomMethod{20, PlayType::Straight}});
    methods.push_back({"random box", RandomMethod{20, PlayType::Box}});
    return methods;
}

// The eight ways over the whole history (draw 100 on), chosen on its first
// half and confirmed on the second, each part and the whole set against
// 1,000 random players; the argument is the number of threads.
void EightWaysConfirmedOverWholeHistory(benchmark::State& state, const RealHistory& history)
{
    const BackTestRequest request = WholeHistoryOfPatterns(history);
    const std::vector<ComparedMethod> methods = EightWays();
    for (auto _ : state) {
        RunningFlag running{1};
        const auto comparison = RunComparison(
            history.database, history.details, request, methods, 1000, running, [](int) {},
            ConfirmationSplit{}, static_cast<std::size_t>(state.range(0)));
        benchmark::DoNotOptimize(comparison);
    }
}

void BM_EightWaysConfirmedOverWholeHistory(benchmark::State& state)
{
    EightWaysConfirmedOverWholeHistory(state, LoadRealHistory());
}

BENCHMARK(BM_EightWaysConfirmedOverWholeHistory)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

void BM_Numbers3EightWaysConfirmedOverWholeHistory(benchmark::State& state)
{
    EightWaysConfirmedOverWholeHistory(state, LoadRealNumbers3History());
}

BENCHMARK(BM_Numbers3EightWaysConfirmedOverWholeHistory)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// 1,000 random players over the last 1,000 real draws, 20 box lines each,
// at the draws' own prizes.
void BM_ThousandBaselinesOverThousandDraws(benchmark::State& state)
{
    const RealHistory& history = LoadRealHistory();
    const std::size_t draws = history.database.DrawCount();
    std::vector<ChanceTarget> targets;
    for (std::size_t k = draws - 1000; k < draws; ++k) {
        targets.push_back({history.database.m_winningNumbers[k], PlayType::Box, 20,
                           PrizesOfDraw(history.details, history.database.m_drawNumbers[k], {}),
                           history.database.m_drawNumbers[k]});
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(JudgeAgainstChance(targets, 400000, 1000, 1).pValue);
    }
}

BENCHMARK(BM_ThousandBaselinesOverThousandDraws)->Unit(benchmark::kMillisecond);

// 1,000 random players over the box lines pattern prediction bought in the
// whole history, uniform and of its mix of classes: what the class-matched
// players add to the window's time for one way.
template <class Judge> void JudgePatternBoxLinesOfTheWholeHistory(benchmark::State& state, Judge judge)
{
    const RealHistory& history = LoadRealHistory();
    BackTestRequest request = WholeHistoryOfPatterns(history);
    request.method = PatternMethod{{}, 20, PlayType::Box};
    RunningFlag running{1};
    const auto result = RunBackTest(history.database, history.details, request, running, [](int) {});
    for (auto _ : state) {
        benchmark::DoNotOptimize(judge(result->chanceTargets));
    }
}

void BM_UniformPlayersOverPatternBoxLines(benchmark::State& state)
{
    JudgePatternBoxLinesOfTheWholeHistory(state, [](const std::vector<ChanceTarget>& targets) {
        return JudgeAgainstChance(targets, 0, 1000, 1).pValue;
    });
}

BENCHMARK(BM_UniformPlayersOverPatternBoxLines)->Unit(benchmark::kMillisecond);

void BM_ClassMatchedPlayersOverPatternBoxLines(benchmark::State& state)
{
    JudgePatternBoxLinesOfTheWholeHistory(state, [](const std::vector<ChanceTarget>& targets) {
        return JudgeAgainstClassMatched(targets, 0, 1000, 1).verdict.pValue;
    });
}

BENCHMARK(BM_ClassMatchedPlayersOverPatternBoxLines)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace kestrun
