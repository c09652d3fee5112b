#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace kestrun {

// Positions run thousands (0), hundreds (1), tens (2), ones (3); every array,
// loop and text of the program takes them in this order.
inline constexpr int kPositionCount = 4;
inline constexpr int kDigitCount = 10;

// The positions of a NumberPattern a number uses, a run of `count` from
// `first`. A ナンバーズ4 number uses all four (千 百 十 一), a ナンバーズ3
// number the first three (百 十 一) and a ミニ line the two of those that
// follow 百 (十 一); the digits a number does not use stay 0.
struct DigitSpan {
    int first = 0;
    int count = kPositionCount;

    int End() const { return first + count; }
    bool Holds(int position) const { return first <= position && position < End(); }
    friend bool operator==(const DigitSpan&, const DigitSpan&) = default;
};

struct NumberPattern {
    std::array<std::int32_t, kPositionCount> digits{};

    friend bool operator==(const NumberPattern&, const NumberPattern&) = default;
};

// The pattern of a number of `span.count` digits (0..10^count − 1) placed at
// the span's positions: 771 of four positions is 0771. The default span is
// the four positions of ナンバーズ4.
NumberPattern PatternFromValue(int value, DigitSpan span = {});

// The digits of the span, each written with "%d": "0771" for all four, "23"
// for the ミニ span, a leading zero kept. Digits read from a damaged file may
// be out of range; they are written as they are, so such a text is longer.
std::string NumberText(const NumberPattern& pattern, DigitSpan span = {});

} // namespace kestrun
