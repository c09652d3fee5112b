#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "core/FieldRange.h"

namespace kestrun {

// The one range of draw numbers the program takes in, from every source: the
// results files and their index, history and companion files, the database's
// edits and the ledger. Nine digits are far beyond any draw the lottery will
// hold, and a purchase of 99 draws from the last one still fits an int.
inline constexpr std::int32_t kFirstDrawNumber = 1;
inline constexpr std::int32_t kLastDrawNumber = 999'999'999;

constexpr bool IsDrawNumber(std::int64_t value)
{
    return value >= kFirstDrawNumber && value <= kLastDrawNumber;
}

// A draw number as a refusal names it: "開催回: 1〜999,999,999".
inline FieldRange DrawNumberField(std::string label = "開催回")
{
    return {std::move(label), kFirstDrawNumber, kLastDrawNumber};
}

// The draws from `first` to `last`.
struct DrawRange {
    std::int32_t first = 0;
    std::int32_t last = 0;

    friend bool operator==(const DrawRange&, const DrawRange&) = default;
};

// The draw a text of ASCII digits names ("01030" is draw 1030); nullopt for
// an empty text, any other character, or a value outside the range.
std::optional<std::int32_t> ParseDrawNumber(std::string_view digits);

} // namespace kestrun
