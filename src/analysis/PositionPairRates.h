#pragma once

#include <vector>

#include "analysis/PlayerRates.h"
#include "analysis/RangeDraws.h"
#include "core/Game.h"

namespace kestrun {

// Two positions read together as a two-digit number.
struct PositionPair {
    int first = 0;
    int second = 0;
    Utf8Text name; // "千の位・百の位", or "ミニ（十の位・一の位）"
};

// The neighbouring positions of the game, highest first; ナンバーズ3's last
// pair is the ミニ number.
std::vector<PositionPair> PositionPairsOf(Game game);

// How often each pair of the game showed each two-digit number 00–99 over
// the draws of the range, 1 % under fair draws.
PlayerRateTable CountPairRates(const std::vector<RangeDraw>& draws, Game game);

} // namespace kestrun
