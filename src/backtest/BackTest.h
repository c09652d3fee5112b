#pragma once

#include <cstddef>
#include <cstdint>
#include <expected>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "backtest/BackTestMethod.h"
#include "backtest/ChanceBand.h"
#include "core/JobControl.h"
#include "core/Judging.h"
#include "core/LineFilter.h"
#include "core/PatternList.h"
#include "database/DrawDetails.h"
#include "database/NumbersDataBase.h"

namespace kestrun {

// One target draw of a back-test.
struct DrawOutcome {
    std::string drawNumber;
    bool skipped = false; // the prediction could not start for this draw
    PatternList played;   // the lines bought
    std::size_t lines = 0;
    PerCategory<int> hits{};
    std::int64_t cost = 0;
    std::int64_t payout = 0;
    std::int64_t balance = 0; // payout minus cost up to and including this draw

    friend bool operator==(const DrawOutcome&, const DrawOutcome&) = default;
};

struct BackTestRequest {
    // The target draws, by draw number, both included.
    std::int64_t firstDraw = 0;
    std::int64_t lastDraw = 0;
    // The analysis start draw; the oldest stored draw when not given.
    std::optional<int> startDrawNumber;
    BackTestMethod method;
    // The conditions the method's lines must pass at every target, as the
    // filter window applies them to a plan; with none set the lines are
    // played as made.
    LineFilterSet filters;
    // The prizes per line of a draw whose prizes are not known.
    PerCategory<std::int64_t> standInPrizes{};
    std::uint32_t seed = 0;
};

struct BackTestResult {
    std::vector<DrawOutcome> method;
    // Random lines, as many as the method played, at the same draws.
    std::vector<DrawOutcome> baseline;
    // What random lines pay on average at those draws, in yen: the exact
    // value the baseline scatters around.
    double baselineExpectedPayout = 0.0;
    // The draws the method played, with their lines and prizes, for setting
    // its payout against many random players (JudgeAgainstChance).
    std::vector<ChanceTarget> chanceTargets;
    Game game = Game::Numbers4; // the history's, whose categories the hits count
    bool stopped = false;       // the running flag was cleared; the draws done so far are kept
};

// The prizes per line of a draw: those the history store knows ("該当なし"
// is a known prize of 0), the stand-in prizes for the others.
PerCategory<std::int64_t> PrizesOfDraw(const DrawDetailsStore& details, std::string_view drawNumber,
                                       const PerCategory<std::int64_t>& standInPrizes);

// Replays the method at every stored draw in the range, in database order,
// as a player of the history's game buys and is paid.
// Each target sees only the draws stored before it, analysed from the start
// draw; a target whose history lacks the start draw, that the prediction's
// start checks refuse, or whose lines the filters all remove, is skipped.
// The filters' recent-winner condition reads the same draws as the
// prediction: those before the target. The random generators are
// seeded from the request, so a seed gives the same result every time. The
// running flag is polled at every target; progress goes out in percent of the
// targets done.
std::expected<BackTestResult, BackTestError> RunBackTest(const CNumbersDataBase& database,
                                                         const DrawDetailsStore& details,
                                                         const BackTestRequest& request, RunningFlag& running,
                                                         const ProgressSink& progress);

} // namespace kestrun
