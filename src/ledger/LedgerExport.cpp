#include "ledger/LedgerExport.h"

#include <string_view>

namespace kestrun {

namespace {

std::string_view PlayTypeKey(PlayType playType)
{
    switch (playType) {
    case PlayType::Box:
        return "box";
    case PlayType::Set:
        return "set";
    case PlayType::Mini:
        return "mini";
    case PlayType::Straight:
        break;
    }
    return "straight";
}

} // namespace

Utf8Text LedgerCsv(const std::vector<DrawSettlement>& settlements)
{
    std::string csv = "\xEF\xBB\xBF"
                      "id,draw_no,draw_date,play_type,lines,units,cost,payout,straight_hits,box_hits,"
                      "set_straight_hits,set_box_hits,status\r\n";
    for (const DrawSettlement& row : settlements) {
        csv += std::to_string(row.recordId) + ',' + std::to_string(row.drawNumber) + ',' + row.date + ',' +
               std::string(PlayTypeKey(row.playType)) + ',' + std::to_string(row.lines) + ',' +
               std::to_string(row.units) + ',' + std::to_string(row.cost) + ',' + std::to_string(row.payout);
        for (const int hits : EntriesOf(row.hits, Game::Numbers4)) {
            csv += ',' + std::to_string(hits);
        }
        csv += ',' + std::string(StatusKey(row.status)) + "\r\n";
    }
    return {csv};
}

} // namespace kestrun
