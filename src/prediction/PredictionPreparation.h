#pragma once

#include <expected>
#include <functional>
#include <string>

#include "database/NumbersDataBase.h"
#include "prediction/PredictionChecks.h"

namespace kestrun {

// What a prediction job starts from once its dialog's checks have passed:
// the analysed database and what the checks found.
struct PreparedPrediction {
    CNumbersDataBase database;
    PredictionStart start;
};

// One of the dialogs' checks (CheckNumberPredictionStart, ...) bound to its
// inputs; the error is the warning to show.
using PredictionCheck =
    std::function<std::expected<PredictionStart, PredictionError>(const CNumbersDataBase&)>;

// The predictions score from the statistics of an analysis. For a caller
// that has none yet: the database is analysed from the start draw on, then
// the dialog's checks run on the analysis. The error is the first failure,
// its message the one to show.
std::expected<PreparedPrediction, PredictionError>
PreparePrediction(CNumbersDataBase database, int startDrawNumber, const PredictionCheck& check);

} // namespace kestrun
