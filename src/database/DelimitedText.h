#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace kestrun {

// One record of a comma- or tab-separated text, with the line it starts on
// (the first line is 1).
struct DelimitedRecord {
    std::size_t line = 0;
    std::vector<std::string> fields;
};

// The delimiter of a table whose first line is `headerLine`: a tab when the
// line holds tabs and no comma, else a comma.
char DelimiterOf(std::string_view headerLine);

// Splits a text into records: fields in double quotes may hold the
// delimiter, line ends and doubled quotes; LF and CR LF end a record; lines
// without any character are skipped. A quote left open runs to the end.
std::vector<DelimitedRecord> SplitDelimited(std::string_view text, char delimiter);

} // namespace kestrun
