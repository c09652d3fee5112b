#pragma once

#include <cstddef>

#include "core/NumberPattern.h"
#include "core/PatternList.h"

namespace kestrun {

// Box groups: the patterns that hold the same digits with the same counts,
// in any order. The patterns' digits must be 0..9.

// How many keys there are: BoxGroupKey lies in 0..kBoxGroupKeyCount - 1.
inline constexpr std::size_t kBoxGroupKeyCount = 10000;

// The four digits sorted in descending order, read as a decimal number
// (0..9999). Box-equivalent patterns hold the same digits with the same
// counts, so their keys are equal exactly when they are box-equivalent; this
// replaces comparing the tallies of every pair of patterns.
std::size_t BoxGroupKey(const NumberPattern& pattern);

// How many box groups the patterns cover: 0090 and 9000 count once.
std::size_t CountBoxGroups(const PatternList& patterns);

} // namespace kestrun
