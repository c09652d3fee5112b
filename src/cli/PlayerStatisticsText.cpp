/*
 * Lays out tables of player statistics as tab-separated text, each starting with a blank line and
 * ending with its summary and, if it has one, a note.
 */
#include "cli/PlayerStatisticsText.h"

#include <array>
#include <cstddef>
#include <vector>

#include "analysis/PlayerRateMarks.h"

namespace kestrun {

namespace {

std::string TabSeparated(const std::array<Utf8Text, kPlayerRateColumns>& cells)
{
    std::string line;
    for (const Utf8Text& cell : cells) {
        line.append(cell.bytes).append("\t");
    }
    // Turns the tab after the last cell into the line end. This needs at least one column, as
    // back() on an empty string is undefined.
    line.back() = '\n';
    return line;
}

} // namespace

std::string PlayerStatisticsText(const std::vector<PlayerRateTable>& tables)
{
    std::string text;
    for (const PlayerRateTable& table : tables) {
        // Runs parallel to table.rates: marks[k] belongs to rates[k], and the summary uses the
        // same marks.
        const std::vector<PlayerRateMark> marks = MarkPlayerRates(table);
        text += "\n" + table.title.bytes + "\n" + TabSeparated(PlayerRateColumnTitles());
        for (std::size_t k = 0; k < table.rates.size(); ++k) {
            text += TabSeparated(PlayerRateCells(table.rates[k], marks[k]));
        }
        text += PlayerRateSummary(table, marks).bytes + "\n";
        if (!table.note.bytes.empty()) {
            text += table.note.bytes + "\n";
        }
    }
    return text;
}

} // namespace kestrun
