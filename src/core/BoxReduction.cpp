#include "core/BoxReduction.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "core/BoxGroup.h"
#include "core/RankedSelection.h"

namespace kestrun {
namespace {

// Per box group, the indices of its patterns in list order.
std::vector<std::vector<std::size_t>> GroupMembers(const PatternList& pool)
{
    std::vector<std::vector<std::size_t>> members(kBoxGroupKeyCount);
    for (std::size_t i = 0; i < pool.Size(); ++i) {
        members[BoxGroupKey(pool[i])].push_back(i);
    }
    return members;
}

// Removes the members whose number text differs from the reference's and
// returns how many. Only copies of the reference stay, so no later reference
// of the group can remove anything: the member list is emptied to make those
// references cheap misses. Until then no member of the group has been removed.
std::size_t RemoveOtherTexts(const PatternList& pool, const NumberPattern& reference,
                             std::vector<std::size_t>& members, RankedSelection& present)
{
    std::size_t removed = 0;
    for (const std::size_t member : members) {
        // With digits 0..9, equal digits mean equal number texts.
        if (pool[member] != reference) {
            present.Remove(member);
            ++removed;
        }
    }
    members.clear();
    return removed;
}

} // namespace

// Scanning the pool with the reference again and again until a scan removes
// nothing ends with exactly the reference's other-text group members gone;
// the group's member list gives that outcome without the scans.
void ReduceBoxDuplicatesRandomPhase(PatternList& pool, RandomGenerator& random, const RunningFlag& running)
{
    std::vector<std::vector<std::size_t>> members = GroupMembers(pool);
    RankedSelection present(pool.Size());
    int misses = 0;
    while (running == 1 && present.Count() > 0 && misses < kRandomPhaseMissLimit) {
        const std::size_t reference = present.IndexOfRank(random.Index(present.Count()));
        const NumberPattern& pattern = pool[reference];
        if (RemoveOtherTexts(pool, pattern, members[BoxGroupKey(pattern)], present) == 0) {
            ++misses;
        }
    }
    pool = PresentPatterns(pool, present);
}

// A sweep that takes every remaining pattern as the reference in list order
// never removes a pattern before the reference (those were references
// themselves, so their group holds only their text), hence passes over none:
// the first pattern of each group in list order is the one that stays.
void ReduceBoxDuplicatesSweepPhase(PatternList& pool, const RunningFlag& running)
{
    std::vector<std::optional<NumberPattern>> firstOfGroup(kBoxGroupKeyCount);
    PatternList kept;
    kept.Reserve(pool.Size());
    for (const NumberPattern& pattern : pool) {
        if (running == 0) {
            return;
        }
        std::optional<NumberPattern>& first = firstOfGroup[BoxGroupKey(pattern)];
        if (!first) {
            first = pattern;
        }
        if (pattern == *first) {
            kept.Append(pattern);
        }
    }
    pool = std::move(kept);
}

} // namespace kestrun
