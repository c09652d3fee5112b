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
    const auto planned = ReadLeadingInteger(plan.m_drawNumber);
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
    record.firstDraw = FirstDrawFor(plan, history);
    record.units = plan.m_printMultiple != 0 ? plan.m_multipleCount : 1;
    record.drawCount = plan.m_printContinuation != 0 ? plan.m_continuationCount : 1;
    record.playType = plan.m_playType;
    record.lines = plan.m_lines;
    record.recordedAt = LocalMinuteText(now);
    return record;
}

} // namespace kestrun
