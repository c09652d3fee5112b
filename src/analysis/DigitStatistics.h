#pragma once

#include <cstddef>
#include <expected>
#include <string>

#include "core/Error.h"
#include "core/Game.h"
#include "core/JobControl.h"
#include "database/NumbersDataBase.h"

namespace kestrun {

enum class AnalysisErrorCode {
    StartDrawNotFound, // no stored draw has the start draw's number
    NoHistory,         // no draw is stored at all
};

using AnalysisError = Error<AnalysisErrorCode>;

// The first draw, from the oldest, whose draw number read as an integer is the
// one given; otherwise "指定した開催回のデータが見つかりませんでした。", or,
// with no draw stored at all, that there is no history and where to get it.
std::expected<std::size_t, AnalysisError> FindStartIndex(const CNumbersDataBase& db, int startDrawNumber);

// The positions a game's winning numbers have, and so the statistics' cells:
// ten per position, cell = position × 10 + digit (40 for ナンバーズ4, 30 for
// ナンバーズ3, whose positions 0–2 are 百 十 一).
int StatisticsPositionCount(Game game);
std::size_t StatisticsCellCount(Game game);

// Every statistics member except m_transitionCount becomes one zero element
// per cell of the database's game; an analysis does this once its start draw
// has been found.
void ResetDigitStatistics(CNumbersDataBase& db);

// Computes every statistics member from the draws at startIndex and after,
// except the last appearances, which look at the whole database, over the
// positions of the database's game. Rates and the
// transition ranking take N as the number of draws; only draws that have a
// winning number take part. The members are reset first, so the result never
// depends on what they held. Progress goes to `progress` as 30, 50 and 70; the
// caller reports completion.
void ComputeDigitStatistics(CNumbersDataBase& db, std::size_t startIndex, const ProgressSink& progress);

} // namespace kestrun
