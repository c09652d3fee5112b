#pragma once

#include <array>
#include <cstddef>
#include <expected>
#include <string>

#include "core/DigitGrid.h"
#include "core/Error.h"
#include "core/Game.h"
#include "core/NumberPattern.h"
#include "core/PatternList.h"
#include "core/RandomGenerator.h"

namespace kestrun {

// One axis digit per position, thousands first, each 0..9.
using AxisDigits = std::array<int, kPositionCount>;

// The four texts of the axis-digit dialog, thousands first.
using AxisTexts = std::array<std::string, kPositionCount>;

// Why the axis digits typed in the dialog were refused.
enum class AxisErrorCode {
    Missing,           // a text is empty
    NotADigit,         // a text's value is outside 0..9
    NotInLastCreation, // the digit was not ticked at its position when the lines were created
};

using AxisError = Error<AxisErrorCode>;

// The error of the code with the warning text shown for it.
AxisError AxisErrorOf(AxisErrorCode code);

// The checks of the axis texts at the positions the lines of the kind hold
// (the others are not read), each over all of them before the next: none
// empty, each read as a leading integer within 0..9, each ticked at its
// position in the grid of the last pattern creation.
std::expected<AxisDigits, AxisError> CheckAxisTexts(const AxisTexts& texts, const DigitGrid& lastCreationGrid,
                                                    LineKind kind = {});

// The number of positions of the span at which the line has the axis digit:
// 0..4 for ナンバーズ4.
int AxisMatchCount(const NumberPattern& line, const AxisDigits& axis, DigitSpan span = {});

// Extraction that prefers lines close to the axis at the span's positions.
// Remove mode removes lines matching 0 positions first, then 1, ... up to all
// of the span; draw mode takes lines matching all first, then one fewer, ...
// down to 0. A level gives way to the
// next once more than (number of lines at the start) draws have missed at it;
// the miss counter is reset only then, not when a line is taken.
// Past the last level the walk starts again at the first level with no
// misses. Should a whole walk through the five levels take no line, the next
// drawn line is taken whatever its level, so the extraction always ends with
// exactly count lines after a bounded number of draws.
PatternList ExtractAroundAxis(const PatternList& lines, std::size_t count, const AxisDigits& axis,
                              RandomGenerator& random, DigitSpan span = {});

} // namespace kestrun
