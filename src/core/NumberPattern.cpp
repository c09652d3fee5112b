#include "core/NumberPattern.h"

#include "core/text/Format.h"

namespace kestrun {

NumberPattern PatternFromValue(int value)
{
    return NumberPattern{{value / 1000 % 10, value / 100 % 10, value / 10 % 10, value % 10}};
}

// Every line judged, shown or saved goes through here: the digits go in
// directly, and only a digit out of 0-9 (never in a valid line) is
// formatted.
std::string NumberText(const NumberPattern& pattern)
{
    const auto& d = pattern.digits;
    std::string text(kPositionCount, '0');
    for (std::size_t position = 0; position < d.size(); ++position) {
        if (d[position] < 0 || d[position] > 9) {
            return Format("%d%d%d%d", d[0], d[1], d[2], d[3]);
        }
        text[position] = static_cast<char>('0' + d[position]);
    }
    return text;
}

bool IsStraightMatch(const NumberPattern& a, const NumberPattern& b)
{
    return NumberText(a) == NumberText(b);
}

} // namespace kestrun
