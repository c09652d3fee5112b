#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string_view>
#include <tuple>

#include "core/Game.h"
#include "core/Judging.h"
#include "core/NumberClass.h"

namespace kestrun {

// How a line bought at random fares against one winning number: the lines
// of each category among every number a ticket of the kind can be bought
// for, judged as the form judges. Box and set are not sold for the numbers
// of the game's one class that has a single order (オール, トリプル).
struct RandomOdds {
    PerCategory<int> hits{};
    std::size_t numbers = 0;

    // The average payout of such a line at these prizes, in yen.
    double PayoutPerLine(const PerCategory<std::int64_t>& prizes, Game game) const;
};

RandomOdds RandomOddsOf(LineKind kind, std::string_view winningNumber);

// RandomOddsOf for many draws at once. The odds of a kind of line depend on
// the winning number only through its class (how often its digits repeat in
// the line's positions), so each kind and class is judged once.
class RandomOddsTable
{
public:
    const RandomOdds& Of(LineKind kind, std::string_view winningNumber);

private:
    std::map<std::tuple<Game, PlayType, NumberClass>, RandomOdds> m_odds;
};

} // namespace kestrun
