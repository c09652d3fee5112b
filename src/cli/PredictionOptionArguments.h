#pragma once

#include <CLI/CLI.hpp>
#include <functional>
#include <string>

#include "core/Game.h"
#include "prediction/CellScoring.h"

namespace kestrun {

// The options of the prediction windows as every command that predicts takes them.

// One count per position of the game, the first position first:
// "2,1,0,0" (千 百 十 一), "2,1,0" for ナンバーズ3 (百 十 一). The dialogs'
// own checks judge their ranges; CheckPositionCountsOfGame their number.
CLI::Option* AddPositionCounts(CLI::App& command, const std::string& name,
                               std::function<void(const PositionCounts&)> take,
                               const std::string& description);

// --exclude-previous, --exclude-frequent COUNTS and --exclude-rare COUNTS.
void AddPredictionOptions(CLI::App& command, PredictionOptions& options);

// Once the game is known: every option of counts that was given has one per
// position of the game, else a usage error (CLI::ValidationError).
void CheckPositionCountsOfGame(const CLI::App& command, Game game);

} // namespace kestrun
