/*
 * Turns settled draws into one CSV text, a row for each settlement in the order given. The two key
 * functions supply the fixed words for play type and game, and LedgerCsv joins them with the
 * numbers in the order of its header line.
 */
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
    // Straight leaves the switch to arrive here, as would a value outside the enumeration.
    return "straight";
}

// "numbers4" or "numbers3", as the plan's JSON names the game.
std::string_view GameKey(Game game)
{
    return game == Game::Numbers3 ? "numbers3" : "numbers4";
}

} // namespace

Utf8Text LedgerCsv(const std::vector<DrawSettlement>& settlements)
{
    std::string csv = "\xEF\xBB\xBF"
                      "id,draw_no,draw_date,play_type,lines,units,cost,payout,straight_hits,box_hits,"
                      "set_straight_hits,set_box_hits,status,game,mini_hits\r\n";
    for (const DrawSettlement& row : settlements) {
        csv += std::to_string(row.recordId) + ',' + std::to_string(row.drawNumber) + ',' + row.date + ',' +
               std::string(PlayTypeKey(row.playType)) + ',' + std::to_string(row.lines) + ',' +
               std::to_string(row.units) + ',' + std::to_string(row.cost) + ',' + std::to_string(row.payout);
        // Asks for the ナンバーズ4 entries whatever the row's game, so the columns stay the same for
        // both; the ミニ count follows at the end.
        for (const int hits : EntriesOf(row.hits, Game::Numbers4)) {
            csv += ',' + std::to_string(hits);
        }
        csv += ',' + std::string(StatusKey(row.status)) + ',' + std::string(GameKey(row.game)) + ',';
        // ナンバーズ4 sells no ミニ: its rows leave the field empty.
        if (row.game == Game::Numbers3) {
            csv += std::to_string(row.hits[CategoryIndex(HitKind::Mini)]);
        }
        csv += "\r\n";
    }
    return {csv};
}

} // namespace kestrun
