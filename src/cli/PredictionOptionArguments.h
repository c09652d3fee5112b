#pragma once

#include <CLI/CLI.hpp>
#include <functional>
#include <string>

#include "prediction/CellScoring.h"

namespace kestrun {

// The options of the prediction windows as every command that predicts takes them.

// Four counts, thousands first: "2,1,0,0". The dialogs' own checks judge
// their ranges.
CLI::Option* AddPositionCounts(CLI::App& command, const std::string& name,
                               std::function<void(const PositionCounts&)> take,
                               const std::string& description);

// --exclude-previous, --exclude-frequent COUNTS and --exclude-rare COUNTS.
void AddPredictionOptions(CLI::App& command, PredictionOptions& options);

} // namespace kestrun
