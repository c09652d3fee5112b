#include "analysis/DatabaseAnalysis.h"

#include "analysis/DrawReading.h"

namespace kestrun {

std::expected<std::size_t, AnalysisError> PrepareAnalysis(CNumbersDataBase& db, int startDrawNumber)
{
    // A refused start must leave the last statistics whole: the lists still
    // show them and the predictions still read them.
    auto startIndex = FindStartIndex(db, startDrawNumber);
    if (startIndex) {
        ResetDigitStatistics(db);
    }
    return startIndex;
}

int DefaultStartDrawNumber(const CNumbersDataBase& db)
{
    return db.m_drawNumbers.empty() ? 0 : DrawNumberValue(db.m_drawNumbers.front());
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
