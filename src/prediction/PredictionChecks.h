#pragma once

#include <cstdint>
#include <expected>
#include <string>
#include <string_view>

#include "core/Error.h"
#include "prediction/CellScoring.h"

namespace kestrun {

// Why a prediction dialog's checks refused to start its job.
enum class PredictionErrorCode {
    TargetMissing,    // no target draw typed
    NothingToPredict, // no digits, patterns or lines asked for
    AlreadyDrawn,     // the database already holds the target draw or a later one
    InvalidData,      // a count outside its range
    NoPreviousDraw,   // the previous draw's digits are to be excluded, but it is not stored
    StartNotFound,    // the analysis's start draw is not stored
};

// The message is the warning the dialog shows.
using PredictionError = Error<PredictionErrorCode>;

// What a prediction job needs once its dialog's checks have passed.
struct PredictionStart {
    std::int64_t targetDrawNumber = 0;
    std::string previousWinningNumber; // empty when the database has no draw
};

// The checks of "予想" in the number prediction dialog, in their order.
std::expected<PredictionStart, PredictionError> CheckNumberPredictionStart(const CNumbersDataBase& database,
                                                                           std::string_view targetDrawNumber,
                                                                           const PositionCounts& pickCounts,
                                                                           const PredictionOptions& options);

// The checks of "予想" in the pattern prediction dialog.
std::expected<PredictionStart, PredictionError> CheckPatternPredictionStart(const CNumbersDataBase& database,
                                                                            std::string_view targetDrawNumber,
                                                                            int patternCount,
                                                                            const PredictionOptions& options);

// The checks of "抽出" in the extraction-by-prediction dialog.
std::expected<PredictionStart, PredictionError>
CheckPredictionExtractionStart(const CNumbersDataBase& database, std::string_view targetDrawNumber, int count,
                               std::size_t patternCount);

} // namespace kestrun
