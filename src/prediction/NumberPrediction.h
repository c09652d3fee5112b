#pragma once

#include <array>
#include <vector>

#include "core/AxisExtraction.h"
#include "core/DigitGrid.h"
#include "core/JobControl.h"
#include "core/text/TypedText.h"
#include "prediction/CellScoring.h"
#include "prediction/PredictionChecks.h"

namespace kestrun {

struct NumberPredictionInput {
    PredictionOptions options;
    PositionCounts pickCounts{};
    PredictionStart start;
};

// The picked cells, grouped by position from thousands to ones, each
// position's picks best first.
using CellPicks = std::vector<int>;

// The number prediction job: scores, ranks and thins the cells, then picks
// each position's best. Progress goes out as 20, 60 and 70.
CellPicks PredictNumbers(const CNumbersDataBase& database, const NumberPredictionInput& input,
                         RandomGenerator& random, const ProgressSink& progress);

// For each position, its first cells in ranking order, up to its count.
CellPicks PickCells(const CellRanking& ranking, const PositionCounts& pickCounts);

// The result table: ten rows (digits 0..9) by four columns (positions), the
// first pick of a position marked "本命◎", the next two "対抗○", any further
// "穴▲"; empty where nothing was picked.
using PickTable = std::array<std::array<SjisText, kPositionCount>, kDigitCount>;
PickTable PickTableOf(const CellPicks& picks);

// Applying a prediction: exactly the picked cells ticked, and each
// position's axis text the digit of its first pick (empty without one).
DigitGrid GridOfPicks(const CellPicks& picks);
AxisTexts AxisTextsOfPicks(const CellPicks& picks);

} // namespace kestrun
