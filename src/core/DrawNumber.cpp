#include "core/DrawNumber.h"

#include <algorithm>

#include "core/DecimalText.h"

namespace kestrun {

std::optional<std::int32_t> ParseDrawNumber(std::string_view digits)
{
    if (digits.empty() || !std::ranges::all_of(digits, IsAsciiDigit)) {
        return std::nullopt;
    }
    // Leading zeros may be any in number; the digits after them are read
    // only when too few to overflow, which also rules out any draw that long.
    digits.remove_prefix(std::min(digits.find_first_not_of('0'), digits.size()));
    if (digits.size() > 18) {
        return std::nullopt;
    }
    const std::int64_t value = ReadLeadingInteger(digits);
    if (!IsDrawNumber(value)) {
        return std::nullopt;
    }
    return static_cast<std::int32_t>(value);
}

} // namespace kestrun
