/*
 * Sorts list rows by the numbers their texts show: the texts are parsed to whole hundredths, and a
 * stable sort moves only the row indexes, not the rows.
 */
#include "analysis/StatisticsSort.h"

#include <algorithm>
#include <cmath>

namespace kestrun {

namespace {

long long Hundredths(std::string_view text)
{
    // Rounded, not truncated: 0.29 * 100.0 comes out just under 29 in binary.
    return std::llround(ReadLeadingDecimal(text) * 100.0);
}

} // namespace

int CompareShownValues(std::string_view a, std::string_view b, SortDirection direction)
{
    const long long difference = Hundredths(a) - Hundredths(b);
    // Only the sign turns, so ties stay 0 when descending too.
    const long long directed = direction == SortDirection::Ascending ? difference : -difference;
    return directed < 0 ? -1 : (directed > 0 ? 1 : 0);
}

void SortShownRows(std::vector<std::size_t>& order, const std::vector<StatisticsRow>& rows,
                   std::size_t column, SortDirection direction)
{
    std::ranges::stable_sort(order, [&](std::size_t a, std::size_t b) {
        return CompareShownValues(rows[a][column].bytes, rows[b][column].bytes, direction) < 0;
    });
}

} // namespace kestrun
