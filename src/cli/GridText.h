#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/DigitGrid.h"
#include "core/Game.h"

namespace kestrun {

// The text form of a digit grid on the command line: the ticked digits of
// each position of the game, its first position first, separated by "/"
// ("0123456789/13/5/0"; "0123/45/6789" for ナンバーズ3); a position may
// have none.
std::optional<DigitGrid> ParseGridText(std::string_view text, Game game = Game::Numbers4);
std::string GridText(const DigitGrid& grid, Game game = Game::Numbers4);
// The ticked digits of one position (0 = thousands), ascending.
std::string PositionDigitsText(const DigitGrid& grid, int position);

} // namespace kestrun
