/*
 * Turns ledger records into one settlement per draw, then derives views of that list. SettleLedger
 * indexes each history once, then SettleRecord walks a record's draws and hands those with a valid
 * winning number to Judge. One odds table serves the whole run, so draws of the same kind and
 * class share their work. RunningBalances and LedgerRowsInDrawOrder work from the finished
 * settlements alone and count only the settled ones.
 */
#include "ledger/LedgerSettlement.h"

#include <algorithm>
#include <iterator>
#include <map>
#include <string>
#include <unordered_map>

#include "core/DecimalText.h"
#include "ledger/RandomOdds.h"

namespace kestrun {

namespace {

// The history's winning numbers by the value of their draw numbers ("01030"
// is draw 1030), found at once for every draw of every record; the first
// stored of a draw counts.
std::unordered_map<std::int64_t, std::string_view> WinningNumbersByDraw(const CNumbersDataBase& history)
{
    // The map holds views of the winning numbers, not copies, so the history must outlive it
    // unchanged.
    std::unordered_map<std::int64_t, std::string_view> winning;
    // The two lists run in parallel; an entry without a partner in the other is ignored.
    const std::size_t count = std::min(history.m_drawNumbers.size(), history.m_winningNumbers.size());
    winning.reserve(count);
    for (std::size_t k = 0; k < count; ++k) {
        // emplace leaves an existing key alone, which is what makes the first stored of a draw
        // count.
        winning.emplace(ReadLeadingInteger(history.m_drawNumbers[k]), history.m_winningNumbers[k]);
    }
    return winning;
}

// Expects a winning number already found valid for the game. Null details mean that no prize is
// known, so a draw with hits ends as PrizeUnknown and one without hits still settles.
void Judge(DrawSettlement& settlement, const LedgerRecord& record, std::string_view winningNumber,
           const DrawDetails* details, RandomOddsTable& odds)
{
    settlement.hits = JudgeLines(record.lines, record.game, record.playType, winningNumber).hitCounts;
    settlement.status = DrawStatus::Settled;
    PerCategory<std::int64_t> knownPrizes{};
    for (const HitKind category : PrizeCategories(record.game)) {
        const std::size_t k = CategoryIndex(category);
        // An unknown prize enters the random average as 0.
        knownPrizes[k] = details != nullptr ? details->prizes[k].value_or(0) : 0;
    }
    const LineKind kind{record.game, record.playType};
    // PayoutPerLine is for a single line of one unit, hence the scaling by lines and units.
    settlement.randomPayout = odds.Of(kind, winningNumber).PayoutPerLine(knownPrizes, record.game) *
                              static_cast<double>(record.lines.Size()) * record.units;
    for (const HitKind category : PrizeCategories(record.game)) {
        const std::size_t k = CategoryIndex(category);
        // Skipped before the prize is looked at, so an unknown prize in a category without hits
        // does not keep the draw from settling.
        if (settlement.hits[k] == 0) {
            continue;
        }
        const auto prize = details != nullptr ? details->prizes[k] : std::nullopt;
        if (!prize) {
            // The loop goes on, so the payout still gathers the categories whose prize is known.
            settlement.status = DrawStatus::PrizeUnknown;
            continue;
        }
        // 2 lines hit at a prize of 10000 with 3 units add 2 × 10000 × 3 = 60000.
        settlement.payout += settlement.hits[k] * *prize * record.units;
    }
}

// A game's history as the records of that game look their draws up.
struct DrawLookup {
    Game game;
    std::unordered_map<std::int64_t, std::string_view> winningNumbers;
    // A reference: the store must live as long as the lookup.
    const DrawDetailsStore& details;
};

void SettleRecord(const LedgerRecord& record, const DrawLookup& history, RandomOddsTable& odds,
                  std::vector<DrawSettlement>& settlements)
{
    for (int k = 0; k < record.drawCount; ++k) {
        DrawSettlement settlement;
        settlement.recordId = record.id;
        settlement.game = record.game;
        // A first draw of 100 with a drawCount of 3 gives draws 100, 101 and 102.
        settlement.drawNumber = record.firstDraw + k;
        settlement.playType = record.playType;
        settlement.lines = record.lines.Size();
        settlement.units = record.units;
        settlement.cost = CostPerDraw(record);
        // The details are asked for by the plain decimal text, without leading zeros, while the
        // winning numbers are found by value.
        const std::string drawNumber = std::to_string(settlement.drawNumber);
        const DrawDetails* drawDetails = history.details.Find(drawNumber);
        if (drawDetails != nullptr) {
            settlement.date = drawDetails->date;
        }
        // A draw that is missing, or whose stored number is not valid for the game, stays Pending
        // with no hits or payout; its cost is already set and counts as open in the totals.
        if (const auto winning = history.winningNumbers.find(settlement.drawNumber);
            winning != history.winningNumbers.end() && IsValidWinningNumber(winning->second, record.game)) {
            Judge(settlement, record, winning->second, drawDetails, odds);
        }
        settlements.push_back(std::move(settlement));
    }
}

} // namespace

std::vector<DrawSettlement> SettleLedger(const std::vector<LedgerRecord>& records,
                                         std::span<const GameHistory> histories)
{
    std::vector<DrawLookup> lookups;
    for (const GameHistory& history : histories) {
        lookups.push_back({history.draws.m_game, WinningNumbersByDraw(history.draws), history.details});
    }
    RandomOddsTable odds;
    std::vector<DrawSettlement> settlements;
    for (const LedgerRecord& record : records) {
        // Should two histories be of the same game, the first one given is used.
        const auto lookup = std::ranges::find(lookups, record.game, &DrawLookup::game);
        if (lookup != lookups.end()) {
            SettleRecord(record, *lookup, odds, settlements);
        }
    }
    return settlements;
}

std::vector<DrawSettlement> SettleLedger(const std::vector<LedgerRecord>& records,
                                         const CNumbersDataBase& history, const DrawDetailsStore& details)
{
    // This local and the span over it need to last only for the call, as the settlements returned
    // hold no reference to the history.
    const GameHistory only{history, details};
    return SettleLedger(records, std::span(&only, 1));
}

std::vector<DrawSettlement> SettlementsOf(const std::vector<DrawSettlement>& settlements, Game game)
{
    std::vector<DrawSettlement> ofGame;
    std::ranges::copy_if(settlements, std::back_inserter(ofGame),
                         [game](const DrawSettlement& settlement) { return settlement.game == game; });
    return ofGame;
}

// Draws are grouped by number alone, so equal numbers of two games would merge into one point;
// SettlementsOf narrows the list to one game beforehand.
std::vector<BalancePoint> RunningBalances(const std::vector<DrawSettlement>& settlements)
{
    struct DrawSums {
        std::int64_t cost = 0;
        std::int64_t payout = 0;
        double randomPayout = 0.0;
    };
    // An ordered map, so the sums below are added up in ascending draw order whatever the order of
    // the records.
    std::map<int, DrawSums> draws;
    for (const DrawSettlement& settlement : settlements) {
        if (settlement.status != DrawStatus::Settled) {
            continue;
        }
        DrawSums& sums = draws[settlement.drawNumber];
        sums.cost += settlement.cost;
        sums.payout += settlement.payout;
        sums.randomPayout += settlement.randomPayout;
    }
    std::vector<BalancePoint> points;
    points.reserve(draws.size());
    // Carried from draw to draw and copied into each point: a draw costing 1000 that pays nothing,
    // then one costing 1000 that pays 5000, give balances of -1000 and 3000.
    BalancePoint running;
    for (const auto& [drawNumber, sums] : draws) {
        running.drawNumber = drawNumber;
        running.balance += sums.payout - sums.cost;
        running.randomBalance += sums.randomPayout - static_cast<double>(sums.cost);
        points.push_back(running);
    }
    return points;
}

std::vector<LedgerRow> LedgerRowsInDrawOrder(std::vector<DrawSettlement> settlements)
{
    // The sort must be stable to keep the records of one draw in their order.
    std::ranges::stable_sort(settlements, {}, &DrawSettlement::drawNumber);
    std::vector<LedgerRow> rows;
    rows.reserve(settlements.size());
    std::int64_t balance = 0;
    for (DrawSettlement& settlement : settlements) {
        std::optional<std::int64_t> shown;
        if (settlement.status == DrawStatus::Settled) {
            balance += settlement.payout - settlement.cost;
            shown = balance;
        }
        // The settlement is moved out here, so its status and sums have to be read before this.
        rows.push_back({std::move(settlement), shown});
    }
    return rows;
}

std::string_view StatusKey(DrawStatus status)
{
    switch (status) {
    case DrawStatus::PrizeUnknown:
        return "prize_unknown";
    case DrawStatus::Settled:
        return "settled";
    // Shares the return after the switch, which also answers for a value outside the enum.
    case DrawStatus::Pending:
        break;
    }
    return "pending";
}

} // namespace kestrun
