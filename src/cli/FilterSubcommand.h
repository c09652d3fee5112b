#pragma once

#include <CLI/CLI.hpp>

#include "cli/Arguments.h"

namespace kestrun {

// filter: narrows the plan's lines by the filter conditions, as the filter
// window's "適用" does, and prints what each condition removed.
void AddFilterSubcommand(CLI::App& app, CommandRun& run);

} // namespace kestrun
