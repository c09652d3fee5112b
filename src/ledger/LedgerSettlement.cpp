#include "ledger/LedgerSettlement.h"

#include <algorithm>
#include <map>
#include <unordered_map>

#include "backtest/RandomLines.h"
#include "core/DecimalText.h"

namespace kestrun {

namespace {

// The history's winning numbers by the value of their draw numbers ("01030"
// is draw 1030), found at once for every draw of every record; the first
// stored of a draw counts.
std::unordered_map<std::int64_t, std::string_view> WinningNumbersByDraw(const CNumbersDataBase& history)
{
    std::unordered_map<std::int64_t, std::string_view> winning;
    const std::size_t count = std::min(history.m_drawNumbers.size(), history.m_winningNumbers.size());
    winning.reserve(count);
    for (std::size_t k = 0; k < count; ++k) {
        winning.emplace(ReadLeadingInteger(history.m_drawNumbers[k]), history.m_winningNumbers[k]);
    }
    return winning;
}

void Judge(DrawSettlement& settlement, const LedgerRecord& record, std::string_view winningNumber,
           const DrawDetails* details)
{
    settlement.hits = JudgeLines(record.lines, Game::Numbers4, record.playType, winningNumber).hitCounts;
    settlement.status = DrawStatus::Settled;
    PerCategory<std::int64_t> knownPrizes{};
    for (std::size_t k = 0; k < knownPrizes.size(); ++k) {
        knownPrizes[k] = details != nullptr ? details->prizes[k].value_or(0) : 0;
    }
    settlement.randomPayout = ExpectedPayoutPerLine(winningNumber, record.playType, knownPrizes) *
                              static_cast<double>(record.lines.Size()) * record.units;
    for (std::size_t k = 0; k < settlement.hits.size(); ++k) {
        if (settlement.hits[k] == 0) {
            continue;
        }
        const auto prize = details != nullptr ? details->prizes[k] : std::nullopt;
        if (!prize) {
            settlement.status = DrawStatus::PrizeUnknown;
            continue;
        }
        settlement.payout += settlement.hits[k] * *prize * record.units;
    }
}

} // namespace

std::vector<DrawSettlement> SettleLedger(const std::vector<LedgerRecord>& records,
                                         const CNumbersDataBase& history, const DrawDetailsStore& details)
{
    const auto winningNumbers = WinningNumbersByDraw(history);
    std::vector<DrawSettlement> settlements;
    for (const LedgerRecord& record : records) {
        for (int k = 0; k < record.drawCount; ++k) {
            DrawSettlement settlement;
            settlement.recordId = record.id;
            settlement.drawNumber = record.firstDraw + k;
            settlement.playType = record.playType;
            settlement.lines = record.lines.Size();
            settlement.units = record.units;
            settlement.cost = CostPerDraw(record);
            const std::string drawNumber = std::to_string(settlement.drawNumber);
            const DrawDetails* drawDetails = details.Find(drawNumber);
            if (drawDetails != nullptr) {
                settlement.date = drawDetails->date;
            }
            if (const auto winning = winningNumbers.find(settlement.drawNumber);
                winning != winningNumbers.end() && IsValidWinningNumber(winning->second, Game::Numbers4)) {
                Judge(settlement, record, winning->second, drawDetails);
            }
            settlements.push_back(std::move(settlement));
        }
    }
    return settlements;
}

std::vector<BalancePoint> RunningBalances(const std::vector<DrawSettlement>& settlements)
{
    struct DrawSums {
        std::int64_t cost = 0;
        std::int64_t payout = 0;
        double randomPayout = 0.0;
    };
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
    case DrawStatus::Pending:
        break;
    }
    return "pending";
}

} // namespace kestrun
