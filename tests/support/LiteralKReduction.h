#pragma once

#include "core/JobControl.h"
#include "core/PatternList.h"
#include "core/RandomGenerator.h"

namespace kestrun {

// K-reduction carried out scan by scan exactly as the algorithm is stated:
// index loops that erase and rescan, a tally pair built for every comparison.
// The fast phases are checked and timed against these; they are not used by
// the program.

// Phase 1: random references until kRandomPhaseMissLimit references removed nothing.
void LiteralReduceBoxDuplicatesRandomPhase(PatternList& pool, RandomGenerator& random,
                                           const RunningFlag& running);

// Phase 2: sweeps taking every pattern as the reference in list order until a
// sweep removes nothing.
void LiteralReduceBoxDuplicatesSweepPhase(PatternList& pool, const RunningFlag& running);

} // namespace kestrun
