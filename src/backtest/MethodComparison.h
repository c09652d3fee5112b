#pragma once

#include <cstddef>
#include <expected>
#include <string>
#include <vector>

#include "backtest/BackTest.h"
#include "backtest/ChanceBand.h"
#include "backtest/ClassMatchedPlayers.h"
#include "core/text/TypedText.h"

namespace kestrun {

// One way of playing of a comparison, under the name a player reads for it.
struct ComparedMethod {
    Utf8Text name;
    BackTestMethod method;
};

// How one way of playing did, and how its payout stands against chance.
struct MethodStanding {
    Utf8Text name;
    BackTestResult result;
    ChanceVerdict verdict;
    // The p-value adjusted for the number of ways compared (Holm): the one
    // to read when the best of several is picked.
    double adjustedPValue = 1.0;
    // Against random players of the way's mix of classes.
    ClassMixVerdict classMix;
};

struct ComparisonResult {
    std::vector<MethodStanding> methods;
    bool stopped = false; // the methods not reached are missing, the one stopped is partial
};

// Plays every way of playing over the same target draws, with the request's
// range, start draw, filters, stand-in prizes and seed (its method is not
// used), one after the other in one job, then sets each against `baselines`
// random players of its own line counts, uniform and of its mix of
// classes. Every way is checked before any is
// played; a refusal names the way refused. Progress goes out in percent of
// all the ways' targets.
std::expected<ComparisonResult, BackTestError>
RunComparison(const CNumbersDataBase& database, const DrawDetailsStore& details,
              const BackTestRequest& request, const std::vector<ComparedMethod>& methods,
              std::size_t baselines, RunningFlag& running, const ProgressSink& progress);

} // namespace kestrun
