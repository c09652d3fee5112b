#pragma once

#include <array>
#include <cstddef>
#include <string_view>
#include <vector>

#include "core/PatternList.h"
#include "core/PlayType.h"
#include "prediction/CellScoring.h"

namespace kestrun {

// Box and set tickets cannot be bought for a number of four equal digits.
void DropAllEqualForBoxAndSet(PatternList& candidates, PlayType playType);

// The sum of the cell scores of the candidate's digits at their positions.
int PositionalScore(const NumberPattern& candidate, const CellScores& scores);

// The sum, over the candidate's digits, of the best score the digit has at
// any position: the score of a number whose order does not matter.
int BoxScore(const NumberPattern& candidate, const CellScores& scores);

// How often each digit occurs in a winning number.
using DigitOccurrences = std::array<int, kDigitCount>;
DigitOccurrences OccurrencesOf(std::string_view winningNumber);

// 8 when exactly one of the 4 × 4 pairs of the candidate's digits and the
// previous winning number's digits is equal, otherwise 0. The previous
// number comes counted, once for all the candidates it is set against.
int PreviousNumberBonus(const NumberPattern& candidate, const DigitOccurrences& previous);

// The candidates by falling score, equal scores in candidate order, at most
// count of them.
PatternList SelectBestCandidates(const PatternList& candidates, const std::vector<int>& scores,
                                 std::size_t count);

} // namespace kestrun
