#include "LiteralKReduction.h"

#include <cstddef>

#include "core/BoxReduction.h"
#include "core/DigitTally.h"
#include "core/NumberPattern.h"

namespace kestrun {
namespace {

// One scan from index 0 to the end: removes every pattern box-equivalent to
// the reference whose number text differs, then goes on at the next index,
// passing over the pattern that moved into the freed place.
bool ScanOnce(PatternList& pool, const NumberPattern& reference, const RunningFlag& running)
{
    bool removed = false;
    for (std::size_t i = 0; i < pool.Size(); ++i) {
        if (running == 0) {
            break;
        }
        if (IsBoxEquivalent(pool[i], reference) && NumberText(pool[i]) != NumberText(reference)) {
            pool.RemoveAt(i);
            removed = true;
        }
    }
    return removed;
}

// Scans again until a whole scan removes nothing; says whether the reference
// removed anything.
bool ScanWithReference(PatternList& pool, const NumberPattern& reference, const RunningFlag& running)
{
    bool removedAny = false;
    while (running == 1) {
        if (!ScanOnce(pool, reference, running)) {
            break;
        }
        removedAny = true;
    }
    return removedAny;
}

} // namespace

void LiteralReduceBoxDuplicatesRandomPhase(PatternList& pool, RandomGenerator& random,
                                           const RunningFlag& running)
{
    int misses = 0;
    while (running == 1) {
        if (pool.Empty()) {
            break;
        }
        const NumberPattern reference = pool[random.Index(pool.Size())];
        if (!ScanWithReference(pool, reference, running)) {
            ++misses;
            if (misses == kRandomPhaseMissLimit) {
                break;
            }
        }
    }
}

void LiteralReduceBoxDuplicatesSweepPhase(PatternList& pool, const RunningFlag& running)
{
    while (running == 1) {
        bool sweepRemoved = false;
        for (std::size_t e = 0; e < pool.Size(); ++e) {
            if (running == 0) {
                break;
            }
            const NumberPattern reference = pool[e];
            if (ScanWithReference(pool, reference, running)) {
                sweepRemoved = true;
            }
        }
        if (!sweepRemoved) {
            break;
        }
    }
}

} // namespace kestrun
