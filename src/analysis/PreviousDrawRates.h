#pragma once

#include <vector>

#include "analysis/PlayerRates.h"
#include "analysis/RangeDraws.h"
#include "core/Game.h"

namespace kestrun {

// What a draw keeps of the draw before it, counted over the pairs of draws
// of the range whose numbers follow each other (a missing draw breaks the
// pair: the draw before it is not the previous one).

// 引っ張り: per position, the previous digit again at the same position
// (10 % under fair draws); per digit, a digit of the previous draw again
// anywhere, over the pairs whose previous draw holds it (1 − 0.9^positions).
PlayerRateTable CountRepeatRates(const std::vector<RangeDraw>& draws, Game game);

// スライド: per position, the previous digit plus one and minus one, 9 + 1
// being 0 and 0 − 1 being 9, as players read the digits round a dial. So
// every digit has two neighbours and each rate is 10 % under fair draws,
// whatever the previous digit was.
PlayerRateTable CountSlideRates(const std::vector<RangeDraw>& draws, Game game);

} // namespace kestrun
