#pragma once

#include <CLI/CLI.hpp>
#include <string>

#include "cli/CommandFiles.h"

namespace kestrun {

// The analysis every prediction starts from: the database and the start
// draw of the analysed range.
struct AnalysisSource {
    std::string databasePath = DefaultDatabasePath();
    int startDrawNumber = 0;
};

// --db FILE and --from DRAW.
void AddAnalysisSource(CLI::App& command, AnalysisSource& source);

} // namespace kestrun
