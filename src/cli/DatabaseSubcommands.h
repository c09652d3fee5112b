#pragma once

#include <CLI/CLI.hpp>

#include "cli/Arguments.h"

namespace kestrun {

// db and download: the results database as the management dialog keeps it,
// and the results download of the main view.
void AddDatabaseSubcommands(CLI::App& app, CommandRun& run);

} // namespace kestrun
