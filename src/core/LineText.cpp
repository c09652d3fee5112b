#include "core/LineText.h"

#include "core/text/Format.h"

namespace kestrun {

std::string FormatLineText(std::size_t index, const NumberPattern& pattern)
{
    const auto& d = pattern.digits;
    return Format("%05zu:   [ %d%d%d%d ]", index + 1, d[0], d[1], d[2], d[3]);
}

SjisText ListText(const PatternList& lines)
{
    std::string text;
    text.reserve(lines.Size() * 20);
    for (std::size_t i = 0; i < lines.Size(); ++i) {
        text += FormatLineText(i, lines[i]);
        text += "\r\n";
    }
    return {text};
}

} // namespace kestrun
