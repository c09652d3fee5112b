#pragma once

#include <string>
#include <vector>

#include "core/text/TypedText.h"

namespace kestrun {

// Rows of cells as lines of a terminal, each column as wide as its widest
// cell (DisplayWidth): the first column reads from the left, the others, the
// figures, line up on the right; two spaces apart, no space at a line's end.
std::string ColumnText(const std::vector<std::vector<Utf8Text>>& rows);

} // namespace kestrun
