#pragma once

#include <chrono>

#include "database/NumbersDataBase.h"
#include "document/KestrunDoc.h"
#include "ledger/LedgerRecord.h"

namespace kestrun {

// The purchase "購入記録に追加" starts from for the plan: its game, lines and
// play type; the plan's draw number, else the draw after the newest stored
// in `history`, the history of the plan's game; the
// units and draws its print settings mark (the multiple count when 複数口 is
// on, the continuation count when 継続 is on, else 1 and 1); recorded `now`.
LedgerRecord PurchaseFromPlan(const CKestrunDoc& plan, const CNumbersDataBase& history,
                              std::chrono::system_clock::time_point now);

} // namespace kestrun
