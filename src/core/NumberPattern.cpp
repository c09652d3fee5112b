#include "core/NumberPattern.h"

#include "core/text/Format.h"

namespace kestrun {

NumberPattern PatternFromValue(int value, DigitSpan span)
{
    NumberPattern pattern;
    for (int position = span.End() - 1; position >= span.first; --position) {
        pattern.digits[static_cast<std::size_t>(position)] = value % kDigitCount;
        value /= kDigitCount;
    }
    return pattern;
}

// Every line judged, shown or saved goes through here: the digits go in
// directly, and only a digit out of 0-9 (never in a valid line) is
// formatted.
std::string NumberText(const NumberPattern& pattern, DigitSpan span)
{
    std::string text;
    text.reserve(static_cast<std::size_t>(span.count));
    for (int position = span.first; position < span.End(); ++position) {
        const std::int32_t digit = pattern.digits[static_cast<std::size_t>(position)];
        if (digit >= 0 && digit < kDigitCount) {
            text += static_cast<char>('0' + digit);
        } else {
            text += Format("%d", digit);
        }
    }
    return text;
}

} // namespace kestrun
