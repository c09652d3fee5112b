#pragma once

#include <string>
#include <vector>

#include "core/text/TypedText.h"
#include "ledger/LedgerSettlement.h"

namespace kestrun {

// The ledger's draws as a CSV file: UTF-8 with a byte order mark,
// the header "id,draw_no,draw_date,play_type,lines,units,cost,payout,
// straight_hits,box_hits,set_straight_hits,set_box_hits,status", a row per
// record and draw, CR LF after each line. The play type is "straight",
// "box" or "set".
Utf8Text LedgerCsv(const std::vector<DrawSettlement>& settlements);

} // namespace kestrun
