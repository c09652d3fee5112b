#pragma once

#include <cstddef>
#include <cstdint>
#include <expected>
#include <optional>
#include <string>
#include <vector>

#include "backtest/BackTest.h"
#include "backtest/ChanceBand.h"
#include "backtest/ClassMatchedPlayers.h"
#include "backtest/ParallelWays.h"
#include "core/text/TypedText.h"

namespace kestrun {

// One way of playing of a comparison, under the name a player reads for it.
struct ComparedMethod {
    Utf8Text name;
    BackTestMethod method;
};

// A comparison that chooses the best way on the earlier target draws and
// confirms it on the later ones: a way picked as the best of several beats
// chance on the draws it was picked on more often than it should.
struct ConfirmationSplit {
    // The last draw of the choosing part; none for the middle of the targets.
    std::optional<std::int64_t> lastChoosingDraw;
};

// The parts of a confirmed comparison, in this order.
enum class ComparisonPart { Choosing, Confirming };
inline constexpr std::size_t kComparisonParts = 2;

constexpr std::size_t PartIndex(ComparisonPart part)
{
    return static_cast<std::size_t>(part);
}

// The target draws of one part, both included.
struct PartRange {
    std::int64_t firstDraw = 0;
    std::int64_t lastDraw = 0;
};

// How a way of playing did over one part of the targets.
struct PartStanding {
    std::int64_t cost = 0;
    std::int64_t payout = 0;
    ChanceVerdict verdict;
    // Holm over the ways in the choosing part. The confirming part tests the
    // chosen way alone, so its p-value stands as it is.
    double adjustedPValue = 1.0;
    // Against random players of the way's mix of classes in the part.
    ClassMixVerdict classMix;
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
    // Per ComparisonPart when the comparison confirms; empty otherwise.
    std::vector<PartStanding> parts;
};

struct ComparisonResult {
    std::vector<MethodStanding> methods;
    bool stopped = false; // the methods not reached are missing, those stopped are partial
    // The draws of each part when the comparison confirms: the methods are
    // then ranked on the choosing part, the best first.
    std::vector<PartRange> parts;
};

// Plays every way of playing over the same target draws, with the request's
// range, start draw, filters, stand-in prizes and seed (its method is not
// used), the ways side by side on `threads` threads in one job, then sets each
// against `baselines` random players of its own line counts; the result is
// the same for every number of threads. Every way is checked before any is
// played; a refusal names the way refused. Progress goes out in percent of
// all the ways' targets. With a split, each part is also judged on its own
// (the confirming part from random players of their own), and a split that
// leaves a part without targets is refused.
std::expected<ComparisonResult, BackTestError>
RunComparison(const CNumbersDataBase& database, const DrawDetailsStore& details,
              const BackTestRequest& request, const std::vector<ComparedMethod>& methods,
              std::size_t baselines, RunningFlag& running, const ProgressSink& progress,
              const std::optional<ConfirmationSplit>& split = std::nullopt,
              std::size_t threads = ComparisonThreads());

// The way of the choosing part the draws can tell with the lowest adjusted
// p-value, the lower p-value among equals, then the first: the one a
// confirmed comparison confirms. nullptr when none can be told.
const MethodStanding* ChosenMethod(const ComparisonResult& comparison);

} // namespace kestrun
