/*
 * Filters a pool by number class: each pattern is classified once and kept unless the flag of its
 * class is set.
 */
#include "core/ClassExclusion.h"

#include <utility>

namespace kestrun {

bool ClassExclusions::Any() const
{
    return excludeAll || excludeTriple || excludeDoubleDouble || excludeDouble || excludeSingle;
}

bool ClassExclusions::Excludes(NumberClass numberClass) const
{
    switch (numberClass) {
    case NumberClass::All:
        return excludeAll;
    case NumberClass::Triple:
        return excludeTriple;
    case NumberClass::DoubleDouble:
        return excludeDoubleDouble;
    case NumberClass::Double:
        return excludeDouble;
    case NumberClass::Single:
        return excludeSingle;
    }
    // Reached only by a value outside the enumerators, whose pattern is then kept.
    return false;
}

// The classes do not overlap, so one stable pass gives what repeated scans
// removing pattern by pattern give.
std::size_t ApplyClassExclusions(PatternList& pool, const ClassExclusions& exclusions,
                                 const RunningFlag& running)
{
    // Survivors gather in a separate list that replaces the pool only after the last pattern, so a
    // stop midway loses nothing.
    PatternList kept;
    kept.Reserve(pool.Size());
    std::size_t removedAll = 0;
    for (const NumberPattern& pattern : pool) {
        if (running == 0) {
            return 0;
        }
        const NumberClass numberClass = ClassifyNumber(pattern);
        if (!exclusions.Excludes(numberClass)) {
            kept.Append(pattern);
        } else if (numberClass == NumberClass::All) {
            // Patterns of the other excluded classes are dropped without being counted.
            ++removedAll;
        }
    }
    pool = std::move(kept);
    return removedAll;
}

} // namespace kestrun
