#pragma once

#include <cstdint>
#include <vector>

#include "core/text/TypedText.h"

namespace kestrun {

// One rate a player reads: how often something happened in so many draws,
// with the chance of it in one draw when the draws are fair, so that the
// expected rate and how far chance reaches can be set beside it.
struct PlayerRate {
    Utf8Text name; // "月曜 千の位 3"
    std::int64_t hits = 0;
    std::int64_t trials = 0;
    double chance = 0.0; // of a hit in one trial under fair draws

    friend bool operator==(const PlayerRate&, const PlayerRate&) = default;
};

// The rates of one statistic, which are judged against chance together.
struct PlayerRateTable {
    Utf8Text title; // "曜日別"
    std::vector<PlayerRate> rates;
    Utf8Text note; // what the rates leave out, said under the table; mostly empty

    friend bool operator==(const PlayerRateTable&, const PlayerRateTable&) = default;
};

} // namespace kestrun
