/*
 * Converts a digit grid to and from text with one slash between positions. GridText writes the
 * positions in order, and ParseGridText accepts that form again for the same game.
 */
#include "cli/GridText.h"

#include "core/DecimalText.h"

namespace kestrun {

std::optional<DigitGrid> ParseGridText(std::string_view text, Game game)
{
    const int positions = GameDigits(game).count;
    DigitGrid grid;
    int position = 0;
    for (const char c : text) {
        if (c == '/') {
            ++position;
        } else if (IsAsciiDigit(c) && position < positions) {
            grid.Select(position, c - '0');
        } else {
            return std::nullopt;
        }
    }
    // The slashes must number one less than the positions: with three positions, "0/1" ends at 1
    // and "0/1/2/" at 3, and both are refused.
    if (position != positions - 1) {
        return std::nullopt;
    }
    return grid;
}

std::string PositionDigitsText(const DigitGrid& grid, int position)
{
    std::string digits;
    for (int digit = 0; digit < kDigitCount; ++digit) {
        if (grid.IsSelected(position, digit)) {
            digits += static_cast<char>('0' + digit);
        }
    }
    return digits;
}

std::string GridText(const DigitGrid& grid, Game game)
{
    std::string text;
    for (int position = 0; position < GameDigits(game).count; ++position) {
        if (position > 0) {
            text += '/';
        }
        text += PositionDigitsText(grid, position);
    }
    return text;
}

} // namespace kestrun
