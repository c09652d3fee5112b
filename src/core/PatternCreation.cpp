/*
 * Builds every number the ticked digits allow, thins the pool and hands it to the purchase lines.
 * CreatePatterns takes options that have already been through EffectiveOptions, and runs
 * generation, the two K-reduction phases and the class exclusions in that order on the same pool.
 * The running flag is passed to each of these steps, so clearing it can end the job early, and the
 * lines are written only after the last check of it.
 */
#include "core/PatternCreation.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/BoxReduction.h"

namespace kestrun {
namespace {

constexpr int kProgressStarted = 10;
constexpr int kProgressGenerated = 30;
constexpr int kProgressBetweenPhases = 60;
constexpr int kProgressReduced = 80;

using DigitLists = std::array<std::vector<std::int32_t>, kPositionCount>;

// Per position, its ticked digits in ascending order.
DigitLists TickedDigits(const DigitGrid& grid)
{
    DigitLists lists;
    int position = 0;
    for (std::vector<std::int32_t>& digits : lists) {
        for (int digit = 0; digit < kDigitCount; ++digit) {
            if (grid.IsSelected(position, digit)) {
                digits.push_back(digit);
            }
        }
        ++position;
    }
    return lists;
}

// One digit from each position, thousands varying slowest, so the pool comes
// out in ascending numeric order. A stop is noticed before each thousands digit.
void Generate(const DigitLists& lists, PatternList& pool, const RunningFlag& running)
{
    pool.Clear();
    // The product is the exact number of patterns; a position without ticked digits makes it 0 and
    // leaves the pool empty.
    pool.Reserve(lists[0].size() * lists[1].size() * lists[2].size() * lists[3].size());
    for (const std::int32_t a : lists[0]) {
        if (running == 0) {
            return;
        }
        for (const std::int32_t b : lists[1]) {
            for (const std::int32_t c : lists[2]) {
                for (const std::int32_t d : lists[3]) {
                    pool.Append(NumberPattern{{a, b, c, d}});
                }
            }
        }
    }
}

} // namespace

// Works on a copy, so the ticked options stay as the user set them and apply again when the play
// type changes.
ReductionOptions EffectiveOptions(PlayType playType, const ReductionOptions& ticked)
{
    ReductionOptions effective = ticked;
    switch (playType) {
    case PlayType::Straight:
        effective.kReductionBox = false;
        effective.kReductionSet = false;
        break;
    case PlayType::Box:
        effective.kReductionSet = false;
        effective.exclusions.excludeAll = true;
        break;
    case PlayType::Set:
        effective.kReductionBox = false;
        effective.exclusions.excludeAll = true;
        break;
    }
    return effective;
}

bool EveryPositionHasADigit(const DigitGrid& grid)
{
    return std::ranges::none_of(TickedDigits(grid), [](const auto& digits) { return digits.empty(); });
}

CreationOutcome CreatePatterns(const PatternCreationInput& input, PlanPatterns plan, int& runningTotal,
                               RandomGenerator& random, RunningFlag& running, const ProgressSink& progress)
{
    // Must come before Generate, which returns at its first thousands digit while the flag is 0.
    running = 1;
    progress(kProgressStarted);

    Generate(TickedDigits(input.grid), plan.pool, running);
    const int created = static_cast<int>(plan.pool.Size());
    // Taken before any reduction: with a total of 50 and 24 patterns created, add mode gives 74
    // and otherwise the total becomes 24.
    runningTotal = input.addMode ? runningTotal + created : created;
    progress(kProgressGenerated);

    const ReductionOptions& options = input.options;
    if (options.AnyKReduction()) {
        ReduceBoxDuplicatesRandomPhase(plan.pool, random, running);
    }
    progress(kProgressBetweenPhases);
    if (options.AnyKReduction()) {
        ReduceBoxDuplicatesSweepPhase(plan.pool, running);
    }
    progress(kProgressReduced);

    if (options.exclusions.Any()) {
        const std::size_t removedAll = ApplyClassExclusions(plan.pool, options.exclusions, running);
        // All numbers cannot be bought as box or set, so they never count there.
        if (input.playType != PlayType::Straight) {
            runningTotal -= static_cast<int>(removedAll);
        }
    }

    // The lines are still untouched here, but the pool and runningTotal already hold what the
    // stopped run did to them.
    if (running == 0) {
        return CreationOutcome::Stopped;
    }
    if (input.addMode) {
        // Both branches copy, so the pool keeps the new patterns after the job.
        plan.lines.AppendAll(plan.pool);
    } else {
        plan.lines = plan.pool;
    }
    running = 0;
    return CreationOutcome::Completed;
}

} // namespace kestrun
