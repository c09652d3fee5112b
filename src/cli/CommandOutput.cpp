/*
 * Turns the program's Shift-JIS texts into the UTF-8 that commands print; failure messages and
 * purchase lines also lose their CRs on the way.
 */
#include "cli/CommandOutput.h"

#include <algorithm>
#include <utility>

#include "core/LineText.h"
#include "core/text/Sjis.h"

namespace kestrun {

std::string ToUtf8(std::string_view sjis)
{
    return ToUtf8(SjisText{std::string(sjis)});
}

std::string ToUtf8(const SjisText& text)
{
    return Utf8Of(text).bytes;
}

std::string WithLfLineEnds(std::string text)
{
    // Removes each CR, paired or not: "1234\r\n5678" becomes "1234\n5678".
    std::erase(text, '\r');
    return text;
}

std::unexpected<std::string> Failure(std::string_view sjisMessage)
{
    return std::unexpected(WithLfLineEnds(ToUtf8(sjisMessage)));
}

CommandResult Status(std::string_view sjisStatus)
{
    return ToUtf8(sjisStatus) + "\n";
}

std::string LinesText(const PatternList& lines, DigitSpan span)
{
    return WithLfLineEnds(ToUtf8(ListText(lines, span)));
}

} // namespace kestrun
