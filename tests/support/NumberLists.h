#pragma once

#include <initializer_list>

#include "core/NumberPattern.h"
#include "core/PatternList.h"

namespace kestrun {

// 0000..9999 in ascending order: the lines of the full grid.
inline PatternList EveryNumber()
{
    PatternList lines;
    lines.Reserve(10000);
    for (int value = 0; value < 10000; ++value) {
        lines.Append(PatternFromValue(value));
    }
    return lines;
}

// Lines written as four-digit values: LinesOf({1234, 12}) is 1234, 0012.
inline PatternList LinesOf(std::initializer_list<int> values)
{
    PatternList lines;
    for (const int value : values) {
        lines.Append(PatternFromValue(value));
    }
    return lines;
}

} // namespace kestrun
