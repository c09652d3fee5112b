/*
 * Drafts a ledger record from a plan and checks a record against the recording limits.
 * PurchaseFromPlan takes the plan's values unchecked, so its result can still be refused by
 * CheckPurchase.
 */
#include "ledger/PlanPurchase.h"

#include "core/DecimalText.h"
#include "core/text/Sjis.h"
#include "database/DrawCalendar.h"

namespace kestrun {

namespace {

int FirstDrawFor(const CKestrunDoc& plan, const CNumbersDataBase& history)
{
    const auto planned = ReadLeadingInteger(plan.m_drawNumber);
    if (planned > 0) {
        return static_cast<int>(planned);
    }
    // The last entry is taken as the newest: "01030" leads to draw 1031, and an empty history to
    // draw 1.
    return history.m_drawNumbers.empty()
               ? 1
               : static_cast<int>(ReadLeadingInteger(history.m_drawNumbers.back())) + 1;
}

} // namespace

LedgerRecord PurchaseFromPlan(const CKestrunDoc& plan, const CNumbersDataBase& history,
                              std::chrono::system_clock::time_point now)
{
    LedgerRecord record;
    record.firstDraw = FirstDrawFor(plan, history);
    // A count left in the plan has no effect while its print mark is off.
    record.units = plan.m_printMultiple != 0 ? plan.m_multipleCount : 1;
    record.drawCount = plan.m_printContinuation != 0 ? plan.m_continuationCount : 1;
    record.playType = plan.m_playType;
    record.lines = plan.m_lines;
    record.recordedAt = LocalMinuteText(now);
    return record;
}

std::expected<void, SjisMessage> CheckPurchase(const LedgerRecord& record)
{
    // The first rule broken decides the message, so a record with several faults reports one at a
    // time.
    if (record.lines.Empty()) {
        return std::unexpected(SjisMessage{Sjis("パターンを作成してください。")});
    }
    if (record.firstDraw < 1) {
        return std::unexpected(SjisMessage{Sjis("開催回を入力してください。")});
    }
    if (record.units < 1 || record.units > kMostUnits) {
        return std::unexpected(SjisMessage{Sjis("口数は1から99までの数を入力してください。")});
    }
    if (record.drawCount < 1 || record.drawCount > kMostDraws) {
        return std::unexpected(SjisMessage{Sjis("継続回数は1から99までの数を入力してください。")});
    }
    return {};
}

} // namespace kestrun
