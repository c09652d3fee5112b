#pragma once

#include <cstddef>
#include <cstdint>

#include "core/Judging.h"
#include "core/PatternList.h"
#include "core/PlayType.h"
#include "core/RandomGenerator.h"

namespace kestrun {

// The numbers a ticket of the play type can be bought for: four equal digits
// cannot be bought as box or set.
std::size_t PurchasableCount(PlayType playType);

// An index below count (count ≤ 32768), every value equally likely: draws
// past the last whole multiple of count are drawn again.
std::size_t UniformIndex(RandomGenerator& random, std::size_t count);

// `count` different purchasable numbers (count ≤ PurchasableCount), each set
// of them equally likely.
PatternList RandomLines(std::size_t count, PlayType playType, RandomGenerator& random);

// The different orders of a winning number's four digits: 1 for 1111, 24
// for 1234.
int Arrangements(std::string_view winningNumber);

// What one line bought at random pays on average for this winning number and
// these prizes: the chance of each category times its prize, in yen.
double ExpectedPayoutPerLine(std::string_view winningNumber, PlayType playType,
                             const PerCategory<std::int64_t>& prizes);

} // namespace kestrun
