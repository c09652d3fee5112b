#pragma once

#include <cstdint>
#include <vector>

#include "analysis/PlayerRates.h"
#include "analysis/RangeDraws.h"
#include "core/Game.h"

namespace kestrun {

// How many of the game's numbers have each digit sum, from 0 to 9 × the
// game's positions (0–36 for ナンバーズ4, 0–27 for ナンバーズ3); they add up
// to all the numbers.
std::vector<std::int64_t> NumbersPerDigitSum(Game game);

// How often each digit sum came, over the draws of the range, against its
// exact chance under fair draws: its numbers among all numbers.
PlayerRateTable CountSumRates(const std::vector<RangeDraw>& draws, Game game);

} // namespace kestrun
