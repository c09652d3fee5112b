#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "core/NumberPattern.h"

namespace kestrun {

// One digit character of a number and how often it occurs. An empty entry
// has the character '\0' and count 0.
struct TallyEntry {
    char digit = '\0';
    int count = 0;
};

// The multiset of the characters of a number text (up to four), entries in
// order of first appearance; the counts add up to the characters read.
struct DigitTally {
    std::array<TallyEntry, kPositionCount> entries{};

    int Total() const;
};

// Reads the first `length` characters of the text, four for ナンバーズ4 and
// three for ナンバーズ3 (a winning number may be typed with any characters,
// so this is not limited to digits).
DigitTally BuildTally(std::string_view numberText, std::size_t length = kPositionCount);
DigitTally BuildTally(const NumberPattern& pattern, DigitSpan span = {});

// Same characters with the same counts, in any order: the sum of the counts of
// the entry pairs with equal character and equal count is the length of both.
bool IsBoxEquivalent(const DigitTally& a, const DigitTally& b);
bool IsBoxEquivalent(const NumberPattern& a, const NumberPattern& b);

} // namespace kestrun
