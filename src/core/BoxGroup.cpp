/*
 * Gives every box group one canonical key and counts groups by marking keys in a bitset, where
 * repeats change nothing.
 */
#include "core/BoxGroup.h"

#include <algorithm>
#include <bitset>
#include <cstdint>
#include <functional>

namespace kestrun {

std::size_t BoxGroupKey(const NumberPattern& pattern)
{
    // Sorts a copy; 0090 becomes 9, 0, 0, 0 and the key 9000.
    auto digits = pattern.digits;
    std::ranges::sort(digits, std::greater{});
    std::size_t key = 0;
    for (const std::int32_t digit : digits) {
        key = key * 10 + static_cast<std::size_t>(digit);
    }
    return key;
}

std::size_t CountBoxGroups(const PatternList& patterns)
{
    std::bitset<kBoxGroupKeyCount> seen;
    for (const NumberPattern& pattern : patterns) {
        seen.set(BoxGroupKey(pattern));
    }
    return seen.count();
}

} // namespace kestrun
