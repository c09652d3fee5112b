#pragma once

#include <expected>
#include <string>

#include "analysis/ChanceMarks.h"
#include "analysis/StatisticsText.h"
#include "core/Error.h"
#include "core/Game.h"
#include "core/file/FileAccess.h"
#include "core/text/TypedText.h"

namespace kestrun {

// Both exports are built from the position lists' shown texts, so a sorted
// list is written in its sorted order. Their line ends are LF.

// Each rate is followed by its mark: "範囲外" when fair draws explain it
// badly, otherwise blank; without marks every one is blank.

// The fixed-width report under the title "第%d回から現在までのデータの分析結果",
// a section per position of the game with its multiplicity classes two by two,
// and the marks' summary at the end.
SjisText BuildAnalysisTextReport(int startDrawNumber, const PositionListRows& lists,
                                 Game game = Game::Numbers4, const StatisticsMarks& marks = {});

// Columns 0-15 of every row, comma-separated, under a section line and a
// header line per position of the game; ナンバーズ3 has no オール columns.
SjisText BuildAnalysisCsv(const PositionListRows& lists, Game game = Game::Numbers4,
                          const StatisticsMarks& marks = {});

enum class ExportErrorCode {
    WriteFailed, // the file could not be written; an old one is kept
};

// "エラーが発生しました。", then the file and the reason.
using ExportError = Error<ExportErrorCode>;

// Writes the content in text mode (every LF as CR LF), replacing the file
// only once everything was written. `write` replaces write(2) for tests.
std::expected<void, ExportError> WriteAnalysisExport(const std::string& path, const SjisText& content,
                                                     const WriteCall& write = {});

} // namespace kestrun
