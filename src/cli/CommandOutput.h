#pragma once

#include <expected>
#include <string>
#include <string_view>

#include "core/PatternList.h"
#include "core/text/TypedText.h"

namespace kestrun {

// What a command prints on standard output when it succeeds, or the
// program's message for standard error when it fails; both UTF-8.
using CommandResult = std::expected<std::string, std::string>;

// Terminals and scripts read UTF-8. A text with no UTF-8 form (bytes of a
// damaged file) goes out as it is rather than being lost.
std::string ToUtf8(std::string_view sjis);
std::string ToUtf8(const SjisText& text);

// The list and result texts keep CR LF in the plan; only CR LF pairs hold a
// CR, as no Shift-JIS trail byte is 0x0D.
std::string WithLfLineEnds(std::string text);

// The program's message (Shift-JIS) for a refused or failed command, with LF
// line ends as terminals take them.
std::unexpected<std::string> Failure(std::string_view sjisMessage);

// The status text the window would show when the command has ended.
CommandResult Status(std::string_view sjisStatus);

// Purchase lines of the span's positions as the list text shows them, one
// per output line.
std::string LinesText(const PatternList& lines, DigitSpan span = {});

} // namespace kestrun
