#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/DigitGrid.h"

namespace kestrun {

// The text form of a digit grid on the command line: the ticked digits of
// each position, thousands first, separated by "/" ("0123456789/13/5/0"); a
// position may have none.
std::optional<DigitGrid> ParseGridText(std::string_view text);
std::string GridText(const DigitGrid& grid);
// The ticked digits of one position (0 = thousands), ascending.
std::string PositionDigitsText(const DigitGrid& grid, int position);

} // namespace kestrun
