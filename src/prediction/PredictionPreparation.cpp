/*
 * Analyses its own by-value copy of the database, then runs the dialog's check on it and moves
 * both into the result.
 */
#include "prediction/PredictionPreparation.h"

#include <utility>

#include "analysis/DatabaseAnalysis.h"

namespace kestrun {

std::expected<PreparedPrediction, PredictionError>
PreparePrediction(CNumbersDataBase database, int startDrawNumber, const PredictionCheck& check)
{
    // The check runs only after a successful analysis, and progress reports are discarded.
    if (const auto analysed = AnalyseDatabase(database, startDrawNumber, [](int) {}); !analysed) {
        return std::unexpected(PredictionError{PredictionErrorCode::StartNotFound, analysed.error().message});
    }
    auto start = check(database);
    if (!start) {
        return std::unexpected(std::move(start.error()));
    }
    return PreparedPrediction{std::move(database), std::move(*start)};
}

} // namespace kestrun
