#pragma once

#include <cstddef>
#include <vector>

#include "core/PatternList.h"

namespace kestrun {

// Which elements of a list are still present, with the r-th present element
// found and an element removed in O(log n) each. Lets the jobs that draw "the
// r-th remaining line" and remove it keep the list order without moving the
// whole list on every removal. A Fenwick tree over presence flags.
class RankedSelection
{
public:
    explicit RankedSelection(std::size_t count);

    // Number of elements still present.
    std::size_t Count() const { return m_present; }
    bool Contains(std::size_t index) const { return m_flags[index]; }

    // Index in the original list of the present element with the given rank
    // (0-based, below Count()).
    std::size_t IndexOfRank(std::size_t rank) const;

    // Removes a present element.
    void Remove(std::size_t index);

private:
    std::vector<std::size_t> m_tree; // 1-based Fenwick sums
    std::vector<bool> m_flags;
    std::size_t m_present;
    std::size_t m_highestPowerOfTwo = 1;
};

// The patterns of the list whose elements are still present, in list order.
PatternList PresentPatterns(const PatternList& list, const RankedSelection& present);

} // namespace kestrun
