/*
 * Filters a pool of patterns by number class. Each class maps to one flag through a single
 * member-pointer lookup, which serves both reading and setting. The filter classifies each pattern
 * by the game's digits and gathers the survivors in a second list, which replaces the pool only
 * after a full pass.
 */
#include "core/ClassExclusion.h"

#include <utility>

namespace kestrun {

bool ClassExclusions::Any() const
{
    return excludeAll || excludeTriple || excludeDoubleDouble || excludeDouble || excludeSingle;
}

bool ClassExclusions::*ClassExclusions::FlagOf(NumberClass numberClass)
{
    switch (numberClass) {
    case NumberClass::All:
        return &ClassExclusions::excludeAll;
    case NumberClass::Triple:
        return &ClassExclusions::excludeTriple;
    case NumberClass::DoubleDouble:
        return &ClassExclusions::excludeDoubleDouble;
    case NumberClass::Double:
        return &ClassExclusions::excludeDouble;
    case NumberClass::Single:
        // Leaves the switch for the return below, so the function returns a flag on every path.
        break;
    }
    return &ClassExclusions::excludeSingle;
}

// The classes do not overlap, so one stable pass gives what repeated scans
// removing pattern by pattern give.
std::size_t ApplyClassExclusions(PatternList& pool, const ClassExclusions& exclusions, Game game,
                                 const RunningFlag& running)
{
    const DigitSpan digits = GameDigits(game);
    const NumberClass unboxable = UnboxableClass(game);
    PatternList kept;
    kept.Reserve(pool.Size());
    std::size_t removedUnboxable = 0;
    for (const NumberPattern& pattern : pool) {
        if (running == 0) {
            // The pool has not been touched yet, so dropping the partial list is enough to undo
            // the work.
            return 0;
        }
        const NumberClass numberClass = ClassifyNumber(pattern, digits);
        if (!exclusions.Excludes(numberClass)) {
            kept.Append(pattern);
        } else if (numberClass == unboxable) {
            ++removedUnboxable;
        }
    }
    pool = std::move(kept);
    return removedUnboxable;
}

} // namespace kestrun
