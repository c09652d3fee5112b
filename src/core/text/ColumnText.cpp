/*
 * Lays out the rows in two passes: the first finds each column's width, the second pads the cells
 * to it.
 */
#include "core/text/ColumnText.h"

#include <algorithm>

#include "core/text/DisplayWidth.h"

namespace kestrun {

std::string ColumnText(const std::vector<std::vector<Utf8Text>>& rows)
{
    std::vector<std::size_t> widths;
    for (const auto& row : rows) {
        // Rows may differ in length; a shorter one must not shrink the widths.
        widths.resize(std::max(widths.size(), row.size()), 0);
        for (std::size_t column = 0; column < row.size(); ++column) {
            widths[column] = std::max(widths[column], DisplayWidth(row[column].bytes));
        }
    }
    std::string text;
    for (const auto& row : rows) {
        std::string line;
        for (std::size_t column = 0; column < row.size(); ++column) {
            const std::string& cell = row[column].bytes;
            const std::string padding(widths[column] - DisplayWidth(cell), ' ');
            line += column == 0 ? cell + padding : "  " + padding + cell;
        }
        // On a line of spaces only, find_last_not_of gives npos, and npos + 1 wraps to 0, so
        // everything is erased.
        line.erase(line.find_last_not_of(' ') + 1);
        text += line + "\n";
    }
    return text;
}

} // namespace kestrun
