#include "core/NumberPattern.h"

#include "core/text/Format.h"

namespace kestrun {

NumberPattern PatternFromValue(int value)
{
    return NumberPattern{{value / 1000 % 10, value / 100 % 10, value / 10 % 10, value % 10}};
}

std::string NumberText(const NumberPattern& pattern)
{
    const auto& d = pattern.digits;
    return Format("%d%d%d%d", d[0], d[1], d[2], d[3]);
}

bool IsStraightMatch(const NumberPattern& a, const NumberPattern& b)
{
    return NumberText(a) == NumberText(b);
}

} // namespace kestrun
