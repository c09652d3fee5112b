#pragma once

#include <cstddef>
#include <initializer_list>
#include <vector>

#include "core/NumberPattern.h"

namespace kestrun {

// The ordered list of patterns a plan keeps as its purchase lines. The order
// is meaningful (a line's number is its index + 1) and duplicates are allowed.
class PatternList
{
public:
    PatternList() = default;
    PatternList(std::initializer_list<NumberPattern> patterns) : m_patterns(patterns) {}
    explicit PatternList(std::vector<NumberPattern> patterns) : m_patterns(std::move(patterns)) {}

    std::size_t Size() const { return m_patterns.size(); }
    bool Empty() const { return m_patterns.empty(); }
    const NumberPattern& operator[](std::size_t index) const { return m_patterns[index]; }

    void Clear() { m_patterns.clear(); }
    void Append(const NumberPattern& pattern) { m_patterns.push_back(pattern); }
    // Later elements move down by one and keep their order.
    void RemoveAt(std::size_t index);
    void AppendAll(const PatternList& other);
    void Reserve(std::size_t count) { m_patterns.reserve(count); }

    auto begin() const { return m_patterns.begin(); }
    auto end() const { return m_patterns.end(); }

    friend bool operator==(const PatternList&, const PatternList&) = default;

private:
    std::vector<NumberPattern> m_patterns;
};

} // namespace kestrun
