#pragma once

#include "core/JobControl.h"
#include "core/PatternList.h"
#include "core/PlayType.h"
#include "prediction/CellScoring.h"
#include "prediction/PredictionChecks.h"

namespace kestrun {

struct PatternPredictionInput {
    PredictionOptions options;
    int patternCount = 1;
    PredictionStart start;
    PlayType playType = PlayType::Straight;
};

// More candidates than this are thinned by removing past winning numbers.
inline constexpr std::size_t kCandidateThinningLimit = 1000;

// The pattern prediction job: every number of the database's game and the
// play type (ミニ: its last two digits) the remaining cells allow, in
// ranking order, thinned by past winning numbers, scored from the cell scores
// and the previous winning number, best first. The caller sets the running
// flag to 1 before the job starts, so a stop that comes before the worker's
// first step is kept; the job polls it before every outer iteration, and a
// cleared flag gives an empty result. Progress goes out as 20, 40, 50, 70 and 80.
PatternList PredictPatterns(const CNumbersDataBase& database, const PatternPredictionInput& input,
                            RandomGenerator& random, RunningFlag& running, const ProgressSink& progress);

} // namespace kestrun
