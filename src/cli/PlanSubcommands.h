#pragma once

#include <CLI/CLI.hpp>

#include "cli/Arguments.h"

namespace kestrun {

// new, create, extract, delete and judge: the main view's commands on a
// plan file, with its checks and messages. A refused command leaves the file
// as it was.
void AddPlanSubcommands(CLI::App& app, CommandRun& run);

} // namespace kestrun
