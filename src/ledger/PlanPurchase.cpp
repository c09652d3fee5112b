#include "ledger/PlanPurchase.h"

#include <algorithm>

#include "core/DecimalText.h"
#include "core/DrawNumber.h"
#include "database/DrawCalendar.h"

namespace kestrun {

namespace {

// A draw value as a purchase holds it: one beyond the draws the program
// takes stays beyond them (and within an int), never wraps into one.
int PurchaseDraw(std::int64_t value)
{
    return static_cast<int>(std::min<std::int64_t>(value, std::int64_t{kLastDrawNumber} + 1));
}

int FirstDrawFor(const CKestrunDoc& plan, const CNumbersDataBase& history)
{
    const auto planned = ReadLeadingInteger(plan.DrawNumber());
    if (planned > 0) {
        return PurchaseDraw(planned);
    }
    if (history.m_drawNumbers.empty()) {
        return kFirstDrawNumber;
    }
    return PurchaseDraw(
        std::min<std::int64_t>(ReadLeadingInteger(history.m_drawNumbers.back()), kLastDrawNumber) + 1);
}

} // namespace

LedgerRecord PurchaseFromPlan(const CKestrunDoc& plan, const CNumbersDataBase& history,
                              std::chrono::system_clock::time_point now)
{
    LedgerRecord record;
    record.game = plan.Game();
    record.firstDraw = FirstDrawFor(plan, history);
    record.units = plan.PrintMultiple() != 0 ? plan.MultipleCount() : 1;
    record.drawCount = plan.PrintContinuation() != 0 ? plan.ContinuationCount() : 1;
    record.playType = plan.PlayType();
    record.lines = plan.Lines();
    record.recordedAt = LocalMinuteText(now);
    return record;
}

} // namespace kestrun
