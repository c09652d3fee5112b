#pragma once

#include <cstddef>

#include "core/JobControl.h"
#include "core/PatternList.h"
#include "core/PlayType.h"
#include "prediction/PredictionChecks.h"

namespace kestrun {

// The extraction-by-prediction job: keeps the count best-scoring lines of the
// plan (numbers of equal digits dropped for box and set), best first. The
// lines are of the database's game and the play type. Progress goes out as
// 20, 40, 50, 70 and 80.
PatternList ExtractByPrediction(const CNumbersDataBase& database, const PatternList& lines, std::size_t count,
                                const PredictionStart& start, PlayType playType,
                                const ProgressSink& progress);

} // namespace kestrun
