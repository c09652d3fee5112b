#pragma once

#include "core/ClassExclusion.h"
#include "core/DigitGrid.h"
#include "core/JobControl.h"
#include "core/PatternList.h"
#include "core/PlayType.h"
#include "core/RandomGenerator.h"

namespace kestrun {

// The reduction options (削減オプション) of a creation.
struct ReductionOptions {
    bool kReductionBox = false; // K削減 in the box row
    bool kReductionSet = false; // K削減 in the set row
    ClassExclusions exclusions;

    bool AnyKReduction() const { return kReductionBox || kReductionSet; }

    friend bool operator==(const ReductionOptions&, const ReductionOptions&) = default;
};

// The options a creation uses: Straight turns both K-reductions off; Box
// keeps only the box K-reduction and Set only the set one, and both always
// exclude All numbers. The other exclusions stay as ticked.
ReductionOptions EffectiveOptions(PlayType playType, const ReductionOptions& ticked);

// Creation needs at least one ticked digit in every position.
bool EveryPositionHasADigit(const DigitGrid& grid);

// The snapshot a creation works from, taken before the job starts.
struct PatternCreationInput {
    DigitGrid grid;
    PlayType playType = PlayType::Straight;
    ReductionOptions options; // already effective
    bool addMode = false;
};

// The plan's lists a creation writes: its working pool and its purchase lines.
struct PlanPatterns {
    PatternList& pool;
    PatternList& lines;
};

enum class CreationOutcome {
    Completed, // the new patterns are in the lines
    Stopped,   // the running flag was cleared; the lines are untouched
};

// Makes every pattern the grid allows, in ascending order, into the pool and
// thins it by the options. The count before reduction goes into
// runningTotal (replacing it, or added to it in add mode), less the All
// patterns excluded when the play type is Box or Set. When the run completes
// the pool replaces the lines (add mode: is appended to them) and the running
// flag is set to 0. Progress goes out as 10, 30, 60 and 80. The random
// generator must be seeded by the caller.
[[nodiscard]] CreationOutcome CreatePatterns(const PatternCreationInput& input, PlanPatterns plan, int& runningTotal,
                                             RandomGenerator& random, RunningFlag& running,
                                             const ProgressSink& progress);

} // namespace kestrun
