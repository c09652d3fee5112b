#include "analysis/DatabaseAnalysis.h"

namespace kestrun {

std::expected<std::size_t, AnalysisError> PrepareAnalysis(CNumbersDataBase& db, int startDrawNumber)
{
    ResetDigitStatistics(db);
    return FindStartIndex(db, startDrawNumber);
}

std::expected<void, AnalysisError> AnalyseDatabase(CNumbersDataBase& db, int startDrawNumber,
                                                   const ProgressSink& progress)
{
    const auto startIndex = PrepareAnalysis(db, startDrawNumber);
    if (!startIndex) {
        return std::unexpected(startIndex.error());
    }
    ComputeDigitStatistics(db, *startIndex, progress);
    return {};
}

} // namespace kestrun
