#pragma once

#include <CLI/CLI.hpp>

#include "cli/Arguments.h"

namespace kestrun {

// show and report: what a plan file holds, and its text reports.
void AddPlanTextSubcommands(CLI::App& app, CommandRun& run);

} // namespace kestrun
