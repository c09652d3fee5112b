#include "ledger/LedgerSettlement.h"

#include <map>
#include <optional>

#include "backtest/RandomLines.h"

namespace kestrun {

namespace {

// The winning number the history holds for the draw, if it holds the draw.
std::optional<std::string> WinningNumberOf(const CNumbersDataBase& history, const std::string& drawNumber)
{
    const auto index = history.FindDraw(drawNumber);
    if (!index || *index >= history.m_winningNumbers.size()) {
        return std::nullopt;
    }
    return history.m_winningNumbers[*index];
}

void Judge(DrawSettlement& settlement, const LedgerRecord& record, const std::string& winningNumber,
           const DrawDetails* details)
{
    settlement.hits = JudgeLines(record.lines, record.playType, winningNumber).hitCounts;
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
            if (const auto winning = WinningNumberOf(history, drawNumber);
                winning && IsValidWinningNumber(*winning)) {
                Judge(settlement, record, *winning, drawDetails);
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
