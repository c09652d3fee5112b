#pragma once

#include <array>

#include "analysis/StatisticsText.h"
#include "core/Game.h"
#include "core/text/TypedText.h"

namespace kestrun {

// The column titles of a position list of the game, left to right, by
// StatisticsColumn. The digit columns at both ends name the list's position,
// "数字（千）" for thousands to "数字（一）" for ones; a ナンバーズ3 list's
// position 0 is "数字（百）".
using StatisticsTitles = std::array<SjisText, kStatisticsColumnCount>;
StatisticsTitles StatisticsTitlesOf(int position, Game game = Game::Numbers4);

// Where the game's position stands among 千 百 十 一 (0–3): a ナンバーズ3
// number's positions are the last three.
int PositionNameIndex(Game game, int position);

} // namespace kestrun
