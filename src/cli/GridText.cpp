/*
 * Converts a digit grid to and from its slash-separated text. Parsing walks the characters once,
 * with each slash moving on to the next position, and it accepts what GridText writes.
 */
#include "cli/GridText.h"

#include "core/DecimalText.h"

namespace kestrun {

std::optional<DigitGrid> ParseGridText(std::string_view text)
{
    DigitGrid grid;
    int position = 0;
    for (const char c : text) {
        if (c == '/') {
            ++position;
        } else if (IsAsciiDigit(c) && position < kPositionCount) {
            grid.Select(position, c - '0');
        } else {
            return std::nullopt;
        }
    }
    // The slashes must number one less than the positions. With four positions "///" is a grid
    // without ticks, while "12/3" is refused.
    if (position != kPositionCount - 1) {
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

std::string GridText(const DigitGrid& grid)
{
    std::string text;
    for (int position = 0; position < kPositionCount; ++position) {
        if (position > 0) {
            text += '/';
        }
        text += PositionDigitsText(grid, position);
    }
    return text;
}

} // namespace kestrun
