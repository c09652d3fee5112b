#pragma once

#include <CLI/CLI.hpp>

#include "cli/Arguments.h"

namespace kestrun {

// predict numbers, predict patterns and predict extract: the three
// prediction dialogs, each from an analysis of the database, with their
// checks, results and OK buttons.
void AddPredictionSubcommands(CLI::App& app, CommandRun& run);

} // namespace kestrun
