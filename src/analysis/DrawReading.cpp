/*
 * Turns the stored text of draws into integers and digits for the statistics.
 */
#include "analysis/DrawReading.h"

#include <algorithm>
#include <cstddef>
#include <limits>

#include "core/DecimalText.h"

namespace kestrun {

std::int32_t DrawNumberValue(std::string_view drawNumber)
{
    using Limits = std::numeric_limits<std::int32_t>;
    return static_cast<std::int32_t>(
        std::clamp<std::int64_t>(ReadLeadingInteger(drawNumber), Limits::min(), Limits::max()));
}

std::optional<int> DigitAt(std::string_view winningNumber, int position)
{
    // A negative position becomes a huge index in this cast, so the size check below refuses it as
    // well.
    const auto index = static_cast<std::size_t>(position);
    if (index >= winningNumber.size() || !IsAsciiDigit(winningNumber[index])) {
        return std::nullopt;
    }
    return winningNumber[index] - '0';
}

} // namespace kestrun
