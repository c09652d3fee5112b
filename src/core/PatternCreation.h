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

// The options a creation uses: Straight and ミニ turn both K-reductions off;
// Box keeps only the box K-reduction and Set only the set one, and both
// always exclude the game's unboxable class (オール, or トリプル in
// ナンバーズ3). The other exclusions of the game's classes stay as ticked; a
// ミニ line has no class, so ミニ excludes none.
ReductionOptions EffectiveOptions(Game game, PlayType playType, const ReductionOptions& ticked);

// Creation needs at least one ticked digit in every position of the span.
bool EveryPositionHasADigit(const DigitGrid& grid, DigitSpan span = {});

// The snapshot a creation works from, taken before the job starts.
struct PatternCreationInput {
    DigitGrid grid;
    Game game = Game::Numbers4;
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

// The pattern creation job. Sets the running flag to 1, makes every pattern
// the grid allows at the positions of the game's play type into the pool in
// ascending order and thins it by the
// options, reporting progress 10, 30, 60 and 80. The count before reduction
// replaces runningTotal, or is added to it in add mode; for Box and Set the
// unboxable patterns excluded are taken off again. A completed run copies the pool
// into the lines, or appends it in add mode, and clears the running flag; a
// stopped run leaves the lines as they were. The caller seeds the generator.
[[nodiscard]] CreationOutcome CreatePatterns(const PatternCreationInput& input, PlanPatterns plan,
                                             int& runningTotal, RandomGenerator& random, RunningFlag& running,
                                             const ProgressSink& progress);

} // namespace kestrun
