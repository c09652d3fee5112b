#pragma once

#include "core/JobControl.h"
#include "core/PatternList.h"
#include "core/RandomGenerator.h"

namespace kestrun {

// K削減 keeps one pattern of every group of box-equivalent patterns. It runs
// in two phases because the job reports progress between them. Removal keeps
// the order of the remaining patterns, and a pattern is never removed because
// of a pattern with the same number text, so same-text copies stay together.
// The pool's digits must be 0..9, as every pattern made from the grid is.

// The random phase ends after this many references that removed nothing.
inline constexpr int kRandomPhaseMissLimit = 100;

// Phase 1: draws a random remaining pattern as the reference, one draw per
// reference, and removes every other pattern of its box group whose number
// text differs from the reference's. Ends at the miss limit, on an empty
// pool or when the running flag is cleared (polled before every reference);
// what the references before a stop removed stays removed.
void ReduceBoxDuplicatesRandomPhase(PatternList& pool, RandomGenerator& random, const RunningFlag& running);

// Phase 2: every box group keeps its first remaining pattern in list order
// (and that pattern's same-text copies). Polls the running flag before every
// pattern; a stop leaves the pool as it was.
void ReduceBoxDuplicatesSweepPhase(PatternList& pool, const RunningFlag& running);

} // namespace kestrun
