#pragma once

#include <CLI/CLI.hpp>

#include "cli/Arguments.h"

namespace kestrun {

// backtest: a way of playing replayed against the stored draws, in yen,
// beside random lines of the same count.
void AddBackTestSubcommand(CLI::App& app, CommandRun& run);

} // namespace kestrun
