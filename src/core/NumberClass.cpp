/*
 * Sorts a number into a class purely by how many of its digits occur four, three or two times, so
 * the order of the digits plays no part.
 */
#include "core/NumberClass.h"

#include <algorithm>

namespace kestrun {

NumberClass ClassifyTally(const DigitTally& tally)
{
    const auto entriesWithCount = [&tally](int count) {
        return std::ranges::count_if(tally.entries,
                                     [count](const TallyEntry& e) { return e.count == count; });
    };
    if (entriesWithCount(4) > 0) {
        return NumberClass::All;
    }
    if (entriesWithCount(3) > 0) {
        return NumberClass::Triple;
    }
    // One digit pair, as in 0771, gives Double; two, as in 7171, give DoubleDouble.
    switch (entriesWithCount(2)) {
    case 2:
        return NumberClass::DoubleDouble;
    case 1:
        return NumberClass::Double;
    default:
        return NumberClass::Single;
    }
}

NumberClass ClassifyNumber(const NumberPattern& pattern, DigitSpan span)
{
    return ClassifyTally(BuildTally(pattern, span));
}

} // namespace kestrun
