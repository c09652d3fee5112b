#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace kestrun {

// Positions run thousands (0), hundreds (1), tens (2), ones (3); every array,
// loop and text of the program takes them in this order.
inline constexpr int kPositionCount = 4;
inline constexpr int kDigitCount = 10;

struct NumberPattern {
    std::array<std::int32_t, kPositionCount> digits{};

    friend bool operator==(const NumberPattern&, const NumberPattern&) = default;
};

// The pattern whose number text is the four-digit value (0..9999).
NumberPattern PatternFromValue(int value);

// The digits written with "%d%d%d%d": four characters for digits 0..9, a
// leading zero kept ("0771"). Digits read from a damaged file may be out of
// range; they are written as they are, so such a text is not four long.
std::string NumberText(const NumberPattern& pattern);

// Two numbers match as straight when their number texts are equal.
bool IsStraightMatch(const NumberPattern& a, const NumberPattern& b);

} // namespace kestrun
