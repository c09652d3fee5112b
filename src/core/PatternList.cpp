#include "core/PatternList.h"

#include <iterator>

namespace kestrun {

void PatternList::RemoveAt(std::size_t index)
{
    m_patterns.erase(m_patterns.begin() + static_cast<std::ptrdiff_t>(index));
}

void PatternList::AppendAll(const PatternList& other)
{
    // Copy first: the other list may be this one.
    const std::vector<NumberPattern> copy = other.m_patterns;
    m_patterns.insert(m_patterns.end(), copy.begin(), copy.end());
}

} // namespace kestrun
