#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/Game.h"

namespace kestrun {

// A winning number as the game's database keeps it: exactly its count of
// ASCII digits, so a double-byte "１２" or "12ab" never reaches the file.
bool IsWinningNumberText(std::string_view text, Game game = Game::Numbers4);

// A draw number as the database keeps it: one or more ASCII digits.
bool IsDrawNumberText(std::string_view text);

// The key a draw number is compared and stored by: its leading run of
// digits without their leading zeros, so "01030" gives "1030"; "0" and a
// text without digits give "".
std::string DrawKey(std::string_view drawNumber);

// Whether two draw-number texts name the same draw: their leading runs of
// digits are equal in value, so "01030" is 1030. Compared as digit runs
// without their leading zeros, so no length of digits can overflow.
bool SameDrawNumber(std::string_view first, std::string_view second);

// The first stored draw, from the oldest, that is the same draw as
// drawNumber, leaving out the entry at `except` (the draw being changed).
std::optional<std::size_t> FindSameDraw(const std::vector<std::string>& drawNumbers,
                                        std::string_view drawNumber,
                                        std::optional<std::size_t> except = std::nullopt);

} // namespace kestrun
