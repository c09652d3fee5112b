#include "core/RankedSelection.h"

namespace kestrun {

RankedSelection::RankedSelection(std::size_t count)
    : m_tree(count + 1, 0), m_flags(count, true), m_present(count)
{
    // Linear build: every node holds the size of the range it covers.
    for (std::size_t i = 1; i <= count; ++i) {
        m_tree[i] += 1;
        const std::size_t parent = i + (i & (~i + 1));
        if (parent <= count) {
            m_tree[parent] += m_tree[i];
        }
    }
    while (m_highestPowerOfTwo * 2 <= count) {
        m_highestPowerOfTwo *= 2;
    }
}

std::size_t RankedSelection::IndexOfRank(std::size_t rank) const
{
    // Descend from the highest power of two: find the largest position whose
    // prefix count is at most rank; the element sought is the next one.
    std::size_t position = 0;
    std::size_t remaining = rank;
    for (std::size_t step = m_highestPowerOfTwo; step > 0; step /= 2) {
        const std::size_t next = position + step;
        if (next < m_tree.size() && m_tree[next] <= remaining) {
            position = next;
            remaining -= m_tree[next];
        }
    }
    // The element sought is at 1-based position + 1, which is 0-based index position.
    return position;
}

void RankedSelection::Remove(std::size_t index)
{
    m_flags[index] = false;
    --m_present;
    for (std::size_t i = index + 1; i < m_tree.size(); i += i & (~i + 1)) {
        --m_tree[i];
    }
}

PatternList PresentPatterns(const PatternList& list, const RankedSelection& present)
{
    PatternList kept;
    kept.Reserve(present.Count());
    for (std::size_t i = 0; i < list.Size(); ++i) {
        if (present.Contains(i)) {
            kept.Append(list[i]);
        }
    }
    return kept;
}

} // namespace kestrun
