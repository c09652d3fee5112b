#pragma once

#include <cstddef>
#include <expected>
#include <functional>
#include <string>

#include "core/Error.h"
#include "core/PatternList.h"
#include "core/RandomGenerator.h"

namespace kestrun {

// Why the extraction command or the line deletion refused its input.
enum class ExtractionErrorCode {
    NoLines,            // there are no purchase lines yet
    InvalidNumber,      // the count or line number is out of range
    CountNotBelowLines, // the count would keep every line
};

using ExtractionError = Error<ExtractionErrorCode>;

// The error of the code with the warning text shown for it.
ExtractionError ExtractionErrorOf(ExtractionErrorCode code);

// The checks of the extraction command, in the order they are shown. On
// success returns the count as the extraction takes it.
std::expected<std::size_t, ExtractionError> CheckExtractionCount(std::size_t lineCount, int count);

// The checks of deleting line number lineNumber (1-based). On success returns
// the index of the line to remove.
std::expected<std::size_t, ExtractionError> CheckLineToDelete(std::size_t lineCount, int lineNumber);

// Keeping more than half of the lines removes lines until count are left;
// otherwise count lines are drawn into a new list.
bool IsRemoveMode(std::size_t lineCount, std::size_t count);

// The drawing both extraction jobs share. Each draw picks one of the lines
// still present; takesDrawnLine(index in lines) decides whether it leaves
// them. In remove mode drawing goes on until count lines are left, which keep
// their order; in draw mode until count lines have left, in the order drawn.
// takesDrawnLine must eventually accept a line, or drawing never ends.
PatternList ExtractLinesWhere(const PatternList& lines, std::size_t count, RandomGenerator& random,
                              const std::function<bool(std::size_t)>& takesDrawnLine);

// Extraction at random: every drawn line is taken.
PatternList ExtractLines(const PatternList& lines, std::size_t count, RandomGenerator& random);

} // namespace kestrun
