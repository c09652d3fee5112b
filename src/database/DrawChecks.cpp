/*
 * Checks the form of draw and winning numbers and decides when two draw-number texts mean the same
 * draw. Keys, comparisons and the duplicate search share one normalisation, so they agree on what
 * counts as equal.
 */
#include "database/DrawChecks.h"

#include <algorithm>

#include "core/DecimalText.h"

namespace kestrun {

namespace {

bool AllAsciiDigits(std::string_view text)
{
    return std::ranges::all_of(text, IsAsciiDigit);
}

// The digits a text starts with, without their leading zeros: "01030x"
// gives "1030", "0" and a text without digits give "".
std::string_view SignificantDigits(std::string_view text)
{
    const auto digits = std::ranges::find_if_not(text, IsAsciiDigit) - text.begin();
    std::string_view run = text.substr(0, static_cast<std::size_t>(digits));
    while (!run.empty() && run.front() == '0') {
        run.remove_prefix(1);
    }
    return run;
}

} // namespace

bool IsWinningNumberText(std::string_view text, Game game)
{
    return text.size() == static_cast<std::size_t>(GameDigits(game).count) && AllAsciiDigits(text);
}

bool IsDrawNumberText(std::string_view text)
{
    // The empty test is needed because all_of holds for an empty text.
    return !text.empty() && AllAsciiDigits(text);
}

std::string DrawKey(std::string_view drawNumber)
{
    return std::string(SignificantDigits(drawNumber));
}

bool SameDrawNumber(std::string_view first, std::string_view second)
{
    return SignificantDigits(first) == SignificantDigits(second);
}

std::optional<std::size_t> FindSameDraw(const std::vector<std::string>& drawNumbers,
                                        std::string_view drawNumber, std::optional<std::size_t> except)
{
    for (std::size_t index = 0; index < drawNumbers.size(); ++index) {
        // An empty `except` differs from every index, so nothing is left out then. Comparing by
        // value finds a stored "1030" for a typed "01030".
        if (index != except && SameDrawNumber(drawNumbers[index], drawNumber)) {
            return index;
        }
    }
    return std::nullopt;
}

} // namespace kestrun
