#pragma once

#include <CLI/CLI.hpp>
#include <optional>
#include <string>

#include "cli/HistorySource.h"

namespace kestrun {

// The analysis every prediction starts from: the database and the start
// draw of the analysed range.
struct AnalysisSource {
    HistorySource history;
    std::optional<int> startDrawNumber; // the oldest stored draw when not given
};

// --db FILE, --game 4|3 and --from DRAW.
void AddAnalysisSource(CLI::App& command, AnalysisSource& source);

// The start draw given, else the one the analysis window first offers.
int StartDrawNumberIn(const AnalysisSource& source, const CNumbersDataBase& database);

} // namespace kestrun
