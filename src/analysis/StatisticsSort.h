#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "analysis/StatisticsText.h"

namespace kestrun {

enum class SortDirection { Ascending, Descending };

// The order of two shown texts of a column, read as decimal numbers: negative
// when `a` goes first, positive when `b` does, 0 when they differ by less
// than 0.01. The difference is taken in whole hundredths, so that texts with
// two decimals compare exactly and "10.25" stays above "10.24".
int CompareShownValues(std::string_view a, std::string_view b, SortDirection direction);

// Reorders `order` (row indexes into `rows`, as the list shows them) by the
// column; rows that compare equal keep their order, so sorting the same rows
// twice the same way gives the same list.
void SortShownRows(std::vector<std::size_t>& order, const std::vector<StatisticsRow>& rows,
                   std::size_t column, SortDirection direction);

} // namespace kestrun
