#pragma once

#include <cstddef>
#include <string>

#include "core/NumberPattern.h"
#include "core/PatternList.h"
#include "core/text/TypedText.h"

namespace kestrun {

// The one text form of a purchase line. A line of ナンバーズ4's four
// positions reads "00003:   [ 0771 ]" for index 2; a line of fewer positions
// (ナンバーズ3, ミニ) lists its digits: "00001:  [ 1, 2, 3 ]", "00001:  [ 2, 3 ]".
// Every display, report and export of lines or predicted patterns uses it;
// all ASCII, it is a piece of Shift-JIS and UTF-8 texts alike.
std::string FormatLineText(std::size_t index, const NumberPattern& pattern, DigitSpan span = {});

// Every line's text followed by "\r\n", the last line included.
SjisText ListText(const PatternList& lines, DigitSpan span = {});

} // namespace kestrun
