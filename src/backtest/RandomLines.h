#pragma once

#include <cstddef>
#include <cstdint>

#include "core/Game.h"
#include "core/Judging.h"
#include "core/PatternList.h"
#include "core/PlayType.h"
#include "core/RandomGenerator.h"

namespace kestrun {

// The numbers a ticket of the play type can be bought for in the game: every
// value of its digits (10,000, 1,000, or 100 for ミニ), but for box and set
// not those of one digit repeated (four or three equal digits).
std::size_t PurchasableCount(PlayType playType, Game game = Game::Numbers4);

// An index below count (count ≤ 32768), every value equally likely: draws
// past the last whole multiple of count are drawn again.
std::size_t UniformIndex(RandomGenerator& random, std::size_t count);

// `count` different purchasable numbers (count ≤ PurchasableCount), each set
// of them equally likely, on the digits a line of the play type holds.
PatternList RandomLines(std::size_t count, PlayType playType, RandomGenerator& random,
                        Game game = Game::Numbers4);

// The different orders of a winning number's digits: 1 for 1111, 24 for
// 1234, 6 for 019.
int Arrangements(std::string_view winningNumber);

// What one line bought at random pays on average for this winning number of
// the game and these prizes: the chance of each category times its prize, in
// yen.
double ExpectedPayoutPerLine(std::string_view winningNumber, PlayType playType,
                             const PerCategory<std::int64_t>& prizes, Game game = Game::Numbers4);

} // namespace kestrun
