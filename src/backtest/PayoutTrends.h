#pragma once

#include <cstddef>
#include <cstdint>
#include <expected>
#include <optional>
#include <string>
#include <vector>

#include "core/Game.h"
#include "core/PlayType.h"
#include "core/text/TypedText.h"
#include "database/DrawDetails.h"
#include "database/NumbersDataBase.h"

namespace kestrun {

// Which kinds of number paid more on average over past draws. Every number
// is drawn with the same chance; a prize is shared among the buyers of the
// winning number, so numbers fewer people buy pay more when they win.

// Enough random players for a band to a tenth of a percent; they cost
// little, since only the draws a kind can win at are played.
inline constexpr std::size_t kPayoutPlayers = 10000;
inline constexpr std::uint64_t kPayoutSeed = 1;

struct PayoutTrendRequest {
    // The draws, by draw number, both included.
    std::int64_t firstDraw = 0;
    std::int64_t lastDraw = 0;
    // Every play type the game sells when not given.
    std::optional<PlayType> playType;
    std::size_t players = kPayoutPlayers;
    std::uint64_t seed = kPayoutSeed;
};

// One kind of number over the draws counted: `payout` is the sum over the
// draws of what a line of the kind wins on average over every purchasable
// line of the kind (exact, no sampling), against `cost`, 200 yen a draw.
// The band is where one line of the kind, chosen at random afresh at every
// draw, leaves a player's payout: its 2.5 % and 97.5 % points among
// `players` such players.
struct PayoutTrendRow {
    Utf8Text name;
    std::size_t numbers = 0;      // the purchasable lines of the kind
    std::size_t winningDraws = 0; // draws at which a line of the kind won
    double payout = 0.0;          // yen
    std::int64_t cost = 0;
    double bandLow = 0.0; // yen
    double bandHigh = 0.0;
};

// One play type: "すべての数字" first, then the classes and the features.
// Draws whose prizes of the play type are not known are left out and
// counted; a box or set draw of one digit repeated counts, paying nothing.
struct PayoutTrendTable {
    PlayType playType = PlayType::Straight;
    std::size_t draws = 0;
    std::size_t unknownDraws = 0;
    std::vector<PayoutTrendRow> rows;
};

struct PayoutTrends {
    Game game = Game::Numbers4;
    std::string firstDrawNumber; // the first and last stored draws of the range
    std::string lastDrawNumber;
    std::vector<PayoutTrendTable> tables;
};

// The tables of the history's game over the stored draws of the range; an
// error when none lies there or the game sells no such play type. A seed
// gives the same bands every time.
std::expected<PayoutTrends, Utf8Text> ComputePayoutTrends(const CNumbersDataBase& database,
                                                          const DrawDetailsStore& details,
                                                          const PayoutTrendRequest& request);

} // namespace kestrun
