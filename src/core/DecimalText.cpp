/*
 * Converts between decimal text and 64-bit integers, saturating on reading and grouping digits
 * with commas on writing. Both directions work on an unsigned magnitude and treat the sign apart,
 * because the most negative value has no positive counterpart in the signed type.
 */
#include "core/DecimalText.h"

#include <algorithm>
#include <limits>
#include <string>

namespace kestrun {

namespace {

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

} // namespace

std::int64_t ReadLeadingInteger(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size() && IsBlank(text[i])) {
        ++i;
    }
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    // The magnitude is gathered unsigned, where the most negative value still
    // fits, and stops growing once it has passed that limit.
    constexpr std::uint64_t kMaxPositive = std::numeric_limits<std::int64_t>::max();
    const std::uint64_t limit = negative ? kMaxPositive + 1 : kMaxPositive;
    std::uint64_t magnitude = 0;
    for (; i < text.size() && IsAsciiDigit(text[i]); ++i) {
        const auto digit = static_cast<std::uint64_t>(text[i] - '0');
        // The test comes before the multiplication, so nothing overflows. For a positive number,
        // 922337203685477580 followed by 7 gives exactly the limit, while a following 8 jumps to
        // it. Once there, further digits leave it there.
        magnitude = magnitude > (limit - digit) / 10 ? limit : magnitude * 10 + digit;
    }
    if (!negative) {
        return static_cast<std::int64_t>(magnitude);
    }
    // This magnitude does not fit the signed type, so it is not cast and negated like the others.
    return magnitude == limit ? std::numeric_limits<std::int64_t>::min()
                              : -static_cast<std::int64_t>(magnitude);
}

std::string InsertThousandsSeparators(std::string_view decimalText)
{
    constexpr std::size_t kGroup = 3;
    constexpr std::size_t kMostSeparators = 3;
    const std::size_t length = decimalText.size();
    // One is subtracted so that no comma lands in front: 6 characters give 5 / 3 = 1, 7 give 2.
    const std::size_t separators = length == 0 ? 0 : std::min(kMostSeparators, (length - 1) / kGroup);
    std::string text(decimalText);
    // Rightmost first, so that the places still to come do not move.
    for (std::size_t k = 1; k <= separators; ++k) {
        text.insert(length - k * kGroup, 1, ',');
    }
    return text;
}

std::string GroupedNumberText(std::int64_t value)
{
    // Negated as unsigned, which is well defined even for the minimum.
    const std::uint64_t magnitude =
        value < 0 ? std::uint64_t{0} - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    // The sign is added after grouping; otherwise "-123" would become "-,123".
    return (value < 0 ? "-" : "") + InsertThousandsSeparators(std::to_string(magnitude));
}

} // namespace kestrun
