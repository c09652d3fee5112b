/*
 * Sums settlements into totals and writes them as text. Settled draws feed the cost and payout,
 * the others only the open figures, so the balance and return rate rest on finished draws alone.
 */
#include "ledger/LedgerTotals.h"

#include "core/YenText.h"
#include "core/text/Sjis.h"

namespace kestrun {

LedgerTotals TotalsOf(const std::vector<DrawSettlement>& settlements, std::string_view datePrefix)
{
    LedgerTotals totals;
    for (const DrawSettlement& settlement : settlements) {
        if (!datePrefix.empty() && !settlement.date.starts_with(datePrefix)) {
            continue;
        }
        if (settlement.status == DrawStatus::Settled) {
            totals.cost += settlement.cost;
            totals.payout += settlement.payout;
        } else {
            // A payout already known for some categories of a PrizeUnknown draw is left out until
            // it settles.
            ++totals.openDraws;
            totals.openCost += settlement.cost;
        }
    }
    return totals;
}

SjisText TotalsText(const LedgerTotals& totals)
{
    const std::string rate = ReturnRateText(totals.payout, totals.cost);
    // "-" stands for a missing rate and takes no percent sign.
    return {Sjis("購入金額: ") + YenText(totals.cost) + Sjis("円\n当選金額: ") + YenText(totals.payout) +
            Sjis("円\n収支: ") + YenText(totals.Balance()) + Sjis("円\n回収率: ") + rate +
            (rate == "-" ? "" : "%") + Sjis("\n未確定: ") + std::to_string(totals.openDraws) + Sjis("回分 ") +
            YenText(totals.openCost) + Sjis("円\n")};
}

} // namespace kestrun
