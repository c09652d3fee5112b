#pragma once

#include <cstddef>
#include <expected>

#include "analysis/DigitStatistics.h"
#include "core/JobControl.h"
#include "database/NumbersDataBase.h"

namespace kestrun {

// "分析" of the analysis window up to its job: the start draw is looked up,
// then every statistics member is reset. Returns the index the job computes
// from; when the start draw is not stored nothing changes.
std::expected<std::size_t, AnalysisError> PrepareAnalysis(CNumbersDataBase& db, int startDrawNumber);

// The start draw an analysis takes when none is chosen, as the analysis
// window first offers the oldest draw: the oldest stored one; 0 with no
// history, which the start draw's check reports.
int DefaultStartDrawNumber(const CNumbersDataBase& db);

// "分析" in one step, for a caller without a window: the statistics of the
// draws from the start draw on, in the database's own members, where the
// predictions take them from.
std::expected<void, AnalysisError> AnalyseDatabase(CNumbersDataBase& db, int startDrawNumber,
                                                   const ProgressSink& progress);

} // namespace kestrun
