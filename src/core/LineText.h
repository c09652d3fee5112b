#pragma once

#include <cstddef>
#include <string>

#include "core/NumberPattern.h"
#include "core/PatternList.h"
#include "core/text/TypedText.h"

namespace kestrun {

// The one text form of a purchase line: "00003:   [ 0771 ]" for index 2.
// Every display, report and export of lines or predicted patterns uses it;
// all ASCII, it is a piece of Shift-JIS and UTF-8 texts alike.
std::string FormatLineText(std::size_t index, const NumberPattern& pattern);

// Every line's text followed by "\r\n", the last line included.
SjisText ListText(const PatternList& lines);

} // namespace kestrun
