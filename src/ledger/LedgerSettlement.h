#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/Judging.h"
#include "database/DrawDetails.h"
#include "database/NumbersDataBase.h"
#include "ledger/LedgerRecord.h"

namespace kestrun {

// Where one draw of a record stands.
enum class DrawStatus {
    Pending,      // 未抽選: the history does not hold the draw yet
    PrizeUnknown, // 賞金不明: a category it won has no known prize
    Settled,      // 確定: judged; no win is 0円 and known
};

// One draw of a record, judged against the history of its game.
struct DrawSettlement {
    std::int64_t recordId = 0;
    int drawNumber = 0;
    std::string date; // "YYYY-MM-DD" from the draw's details; empty when not known
    PlayType playType = PlayType::Straight;
    std::size_t lines = 0;
    int units = 1;
    std::int64_t cost = 0;
    PerCategory<int> hits{}; // lines hit per category, whatever the units
    std::int64_t payout = 0; // hits × prize × units over the categories whose prize is known
    DrawStatus status = DrawStatus::Pending;
    // What random lines of the same count, play type and units pay on
    // average at the draw's known prizes; 0 until the draw is held.
    double randomPayout = 0.0;
    Game game = Game::Numbers4;

    friend bool operator==(const DrawSettlement&, const DrawSettlement&) = default;
};

// A game's draws with their dates and prizes; the draws say whose they are.
struct GameHistory {
    const CNumbersDataBase& draws;
    const DrawDetailsStore& details;
};

// Every draw of every record of the games given, records in their order and
// each record's draws ascending, judged by the judging the form uses against
// the history of the record's game with each draw's prizes. Records of a
// game without a history here are left out.
std::vector<DrawSettlement> SettleLedger(const std::vector<LedgerRecord>& records,
                                         std::span<const GameHistory> histories);
// The records of the history's game only.
std::vector<DrawSettlement> SettleLedger(const std::vector<LedgerRecord>& records,
                                         const CNumbersDataBase& history, const DrawDetailsStore& details);

// The draws of one game, in their order.
std::vector<DrawSettlement> SettlementsOf(const std::vector<DrawSettlement>& settlements, Game game);

// A row of the ledger's table: one draw of a record, with the balance of
// the settled draws up to it in draw order; nullopt for a draw not settled,
// which counts in no balance yet.
struct LedgerRow {
    DrawSettlement settlement;
    std::optional<std::int64_t> balance;
};
// The draws in draw order, the records of one draw in their order, so the
// balance of the last settled row is the balance the totals give.
std::vector<LedgerRow> LedgerRowsInDrawOrder(std::vector<DrawSettlement> settlements);

// "pending", "prize_unknown", "settled": the export's words.
std::string_view StatusKey(DrawStatus status);

// The balance of the settled draws up to each draw held, over all records:
// the ledger's own and what random lines would have left.
struct BalancePoint {
    int drawNumber = 0;
    std::int64_t balance = 0;
    double randomBalance = 0.0;

    friend bool operator==(const BalancePoint&, const BalancePoint&) = default;
};
// One point per draw with a settled purchase, ascending.
std::vector<BalancePoint> RunningBalances(const std::vector<DrawSettlement>& settlements);

} // namespace kestrun
