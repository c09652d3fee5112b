/*
 * Builds the patterns a digit grid allows, thins them and hands the result to the purchase lines.
 * The work happens in the pool: it is generated, reduced in two phases and stripped of excluded
 * classes, and the lines are written only in the last step. The running flag is shared by these
 * steps, so a stop during one of them is still seen before the lines change. The job uses its
 * options as given, so they must have passed through EffectiveOptions first.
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

// All four values are reported on every run, even when no reduction is on or the job has been
// stopped.
constexpr int kProgressStarted = 10;
constexpr int kProgressGenerated = 30;
constexpr int kProgressBetweenPhases = 60;
constexpr int kProgressReduced = 80;

using DigitLists = std::array<std::vector<std::int32_t>, kPositionCount>;

// Per position of the span, its ticked digits in ascending order; the other
// positions hold only 0, the digit a number leaves unused.
DigitLists TickedDigits(const DigitGrid& grid, DigitSpan span)
{
    DigitLists lists;
    for (int position = 0; position < kPositionCount; ++position) {
        std::vector<std::int32_t>& digits = lists[static_cast<std::size_t>(position)];
        if (!span.Holds(position)) {
            // The single 0 keeps the product of the list sizes intact; an empty list here would
            // leave the pool without patterns.
            digits.push_back(0);
            continue;
        }
        for (int digit = 0; digit < kDigitCount; ++digit) {
            if (grid.IsSelected(position, digit)) {
                digits.push_back(digit);
            }
        }
    }
    return lists;
}

// One digit from each position, the first varying slowest, so the pool comes
// out in ascending numeric order. A stop is noticed before each first digit.
void Generate(const DigitLists& lists, PatternList& pool, const RunningFlag& running)
{
    pool.Clear();
    // The product is the exact count of a full run: 3, 2, 1 and 4 ticked digits give 24 patterns.
    pool.Reserve(lists[0].size() * lists[1].size() * lists[2].size() * lists[3].size());
    for (const std::int32_t a : lists[0]) {
        // Returning here leaves a partly filled pool, which the caller must not copy into the
        // lines.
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

// Only the classes a number of the game can be in are excluded.
ClassExclusions ExclusionsOfGame(Game game, const ClassExclusions& ticked)
{
    ClassExclusions kept;
    for (const NumberClass numberClass : NumberClassesOf(game)) {
        if (ticked.Excludes(numberClass)) {
            kept.Exclude(numberClass);
        }
    }
    return kept;
}

} // namespace

ReductionOptions EffectiveOptions(Game game, PlayType playType, const ReductionOptions& ticked)
{
    ReductionOptions effective = ticked;
    effective.exclusions = ExclusionsOfGame(game, ticked.exclusions);
    switch (playType) {
    case PlayType::Mini:
        // Clears the exclusions, then shares the Straight case to turn both K-reductions off.
        effective.exclusions = {};
        [[fallthrough]];
    case PlayType::Straight:
        effective.kReductionBox = false;
        effective.kReductionSet = false;
        break;
    case PlayType::Box:
        effective.kReductionSet = false;
        // Added after the ticked exclusions were copied, so it holds even when the user did not
        // tick it.
        effective.exclusions.Exclude(UnboxableClass(game));
        break;
    case PlayType::Set:
        effective.kReductionBox = false;
        effective.exclusions.Exclude(UnboxableClass(game));
        break;
    }
    return effective;
}

bool EveryPositionHasADigit(const DigitGrid& grid, DigitSpan span)
{
    // Positions outside the span hold their 0 and so never count as empty.
    return std::ranges::none_of(TickedDigits(grid, span), [](const auto& digits) { return digits.empty(); });
}

CreationOutcome CreatePatterns(const PatternCreationInput& input, PlanPatterns plan, int& runningTotal,
                               RandomGenerator& random, RunningFlag& running, const ProgressSink& progress)
{
    running = 1;
    progress(kProgressStarted);

    Generate(TickedDigits(input.grid, LineDigits(input.game, input.playType)), plan.pool, running);
    const int created = static_cast<int>(plan.pool.Size());
    // Taken before any reduction: a total of 500 and 256 new patterns give 756 in add mode, 256
    // otherwise. A later stop does not restore the old total.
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
        const std::size_t removedUnboxable =
            ApplyClassExclusions(plan.pool, options.exclusions, input.game, running);
        // Unboxable numbers cannot be bought as box or set, so they never count there.
        if (input.playType == PlayType::Box || input.playType == PlayType::Set) {
            runningTotal -= static_cast<int>(removedUnboxable);
        }
    }

    // The steps above do not report a stop themselves, so this one check must stay ahead of any
    // write to the lines.
    if (running == 0) {
        return CreationOutcome::Stopped;
    }
    if (input.addMode) {
        plan.lines.AppendAll(plan.pool);
    } else {
        plan.lines = plan.pool;
    }
    running = 0;
    return CreationOutcome::Completed;
}

} // namespace kestrun
