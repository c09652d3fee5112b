#pragma once

#include <array>
#include <string_view>

#include "core/NumberPattern.h"

namespace kestrun {

// One digit character of a number and how often it occurs. An empty entry
// has the character '\0' and count 0.
struct TallyEntry {
    char digit = '\0';
    int count = 0;
};

// The multiset of the four characters of a number text, entries in order of
// first appearance; the counts add up to 4.
struct DigitTally {
    std::array<TallyEntry, 4> entries{};
};

// Reads the first four characters of the text (a winning number may be typed
// with any characters, so this is not limited to digits).
DigitTally BuildTally(std::string_view numberText);
DigitTally BuildTally(const NumberPattern& pattern);

// Same characters with the same counts, in any order: the sum of the counts of
// the entry pairs with equal character and equal count is exactly 4.
bool IsBoxEquivalent(const DigitTally& a, const DigitTally& b);
bool IsBoxEquivalent(const NumberPattern& a, const NumberPattern& b);

} // namespace kestrun
