#pragma once

#include <string>
#include <vector>

#include "core/text/TypedText.h"
#include "ledger/LedgerSettlement.h"

namespace kestrun {

// The ledger's draws as a CSV file: UTF-8 with a byte order mark,
// the header "id,draw_no,draw_date,play_type,lines,units,cost,payout,
// straight_hits,box_hits,set_straight_hits,set_box_hits,status,game,
// mini_hits", a row per record and draw, CR LF after each line. The play
// type is "straight", "box", "set" or "mini", the game "numbers4" or
// "numbers3"; the columns a ledger of ナンバーズ4 alone had keep their
// places, and mini_hits is empty on a row of ナンバーズ4.
Utf8Text LedgerCsv(const std::vector<DrawSettlement>& settlements);

} // namespace kestrun
