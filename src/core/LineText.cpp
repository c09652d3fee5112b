/*
 * Turns purchase lines into numbered text; the list form is built from the single-line form, so a
 * line reads the same alone and in a list.
 */
#include "core/LineText.h"

#include "core/text/Format.h"

namespace kestrun {

namespace {

std::string ListedDigits(const NumberPattern& pattern, DigitSpan span)
{
    std::string text;
    for (int position = span.first; position < span.End(); ++position) {
        if (position != span.first) {
            text += ", ";
        }
        text += Format("%d", pattern.digits[static_cast<std::size_t>(position)]);
    }
    return text;
}

} // namespace

std::string FormatLineText(std::size_t index, const NumberPattern& pattern, DigitSpan span)
{
    if (span == DigitSpan{}) {
        const auto& d = pattern.digits;
        return Format("%05zu:   [ %d%d%d%d ]", index + 1, d[0], d[1], d[2], d[3]);
    }
    return Format("%05zu:  [ ", index + 1) + ListedDigits(pattern, span) + " ]";
}

SjisText ListText(const PatternList& lines, DigitSpan span)
{
    std::string text;
    // A four-digit line takes 19 bytes with its line end and a three-digit one 21, so this is an
    // estimate and the string may still grow.
    text.reserve(lines.Size() * 20);
    for (std::size_t i = 0; i < lines.Size(); ++i) {
        text += FormatLineText(i, lines[i], span);
        text += "\r\n";
    }
    return {text};
}

} // namespace kestrun
