#pragma once

#include <cstdint>
#include <expected>
#include <string>
#include <string_view>

#include "prediction/CellScoring.h"

namespace kestrun {

// What a prediction job needs once its dialog's checks have passed.
struct PredictionStart {
    std::int64_t targetDrawNumber = 0;
    std::string previousWinningNumber; // empty when the database has no draw
};

// The checks of "予想" in the number prediction dialog, in their order; the
// error is the warning to show.
std::expected<PredictionStart, std::string> CheckNumberPredictionStart(const CNumbersDataBase& database,
                                                                       std::string_view targetDrawNumber,
                                                                       const PositionCounts& pickCounts,
                                                                       const PredictionOptions& options);

// The checks of "予想" in the pattern prediction dialog.
std::expected<PredictionStart, std::string> CheckPatternPredictionStart(const CNumbersDataBase& database,
                                                                        std::string_view targetDrawNumber,
                                                                        int patternCount,
                                                                        const PredictionOptions& options);

// The checks of "抽出" in the extraction-by-prediction dialog.
std::expected<PredictionStart, std::string> CheckPredictionExtractionStart(const CNumbersDataBase& database,
                                                                           std::string_view targetDrawNumber,
                                                                           int count, std::size_t patternCount);

} // namespace kestrun
