// Histories and runs the back-test tests share.
#pragma once

#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

#include "analysis/DatabaseAnalysis.h"
#include "backtest/BackTest.h"
#include "backtest/MethodComparison.h"
#include "core/RandomGenerator.h"
#include "prediction/PatternPrediction.h"
#include "prediction/PredictionChecks.h"

namespace kestrun {

// Splits a value from 0 to 9999 into its four decimal digits, thousands first: 1234 gives 1, 2, 3,
// 4 and 34 gives 0, 0, 3, 4. A larger value would leave more than one digit in the first place.
inline NumberPattern Pattern(int value)
{
    return NumberPattern{{value / 1000, value / 100 % 10, value / 10 % 10, value % 10}};
}

// Fills the two parallel lists in step, so one index names the same draw in both. Draws keep the
// order given, which callers pass oldest first, and no statistics are computed.
inline CNumbersDataBase History(const std::vector<std::pair<int, std::string>>& draws)
{
    CNumbersDataBase db;
    for (const auto& [drawNumber, winningNumber] : draws) {
        db.m_drawNumbers.push_back(std::to_string(drawNumber));
        db.m_winningNumbers.push_back(winningNumber);
    }
    return db;
}

// Draws are numbered from 1 without gaps, so list index k holds draw k + 1. The same seed gives
// the same history again.
inline CNumbersDataBase RandomHistory(std::size_t draws, std::uint32_t seed)
{
    RandomGenerator random(seed);
    std::vector<std::pair<int, std::string>> list;
    for (std::size_t k = 0; k < draws; ++k) {
        std::string number;
        for (int position = 0; position < kPositionCount; ++position) {
            number.push_back(static_cast<char>('0' + random.Index(kDigitCount)));
        }
        list.emplace_back(static_cast<int>(k + 1), number);
    }
    return History(list);
}

// Runs a back-test that nothing here interrupts. A run without a result is recorded as a failure
// and an empty result is returned, so the calling test carries on to its own checks.
inline BackTestResult Completed(const CNumbersDataBase& database, const DrawDetailsStore& details,
                                const BackTestRequest& request)
{
    RunningFlag running{1};
    auto result = RunBackTest(database, details, request, running, [](int) {});
    EXPECT_TRUE(result.has_value());
    return result.value_or(BackTestResult{});
}

// Like Completed, but for a comparison of methods, run with an empty store of draw details.
inline ComparisonResult Compared(const CNumbersDataBase& database, const BackTestRequest& request,
                                 const std::vector<ComparedMethod>& methods, std::size_t baselines = 0)
{
    RunningFlag running{1};
    auto result = RunComparison(database, {}, request, methods, baselines, running, [](int) {});
    EXPECT_TRUE(result.has_value());
    return result.value_or(ComparisonResult{});
}

// What pattern prediction gives for each target from `first` on, `count` of
// them, from a full analysis of the draws before it, with the random
// generator the back-test of `request` draws from (which names its start
// draw): what it must have played.
inline std::vector<PatternList> PredictedFromFullAnalyses(const CNumbersDataBase& database,
                                                          const BackTestRequest& request,
                                                          const PatternMethod& method, std::size_t first,
                                                          std::size_t count)
{
    // One generator serves the whole loop, so what a target draws depends on the targets before
    // it. Seeding anew inside the loop would give different patterns from the second target on.
    RandomGenerator random(request.seed);
    std::vector<PatternList> predicted;
    for (std::size_t k = first; k < first + count; ++k) {
        CNumbersDataBase prefix = database;
        // Index k is the target itself, so keeping k entries leaves exactly the draws before it.
        // The range first to first + count must stay within the stored draws, as the target's
        // number is read from index k.
        prefix.m_drawNumbers.resize(k);
        prefix.m_winningNumbers.resize(k);
        EXPECT_TRUE(AnalyseDatabase(prefix, request.startDrawNumber.value(), [](int) {}));
        const auto start =
            CheckPatternPredictionStart(prefix, database.m_drawNumbers[k], method.count, method.options);
        // The list returned here is shorter than count, holding the targets predicted so far.
        if (!start) {
            ADD_FAILURE() << "target " << database.m_drawNumbers[k] << " cannot be predicted";
            return predicted;
        }
        RunningFlag running{1};
        predicted.push_back(PredictPatterns(prefix, {method.options, method.count, *start, method.playType},
                                            random, running, [](int) {}));
    }
    return predicted;
}

} // namespace kestrun
