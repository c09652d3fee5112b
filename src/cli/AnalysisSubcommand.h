#pragma once

#include <CLI/CLI.hpp>

#include "cli/Arguments.h"

namespace kestrun {

// analyze: the analysis window's "分析", its position lists and exports.
void AddAnalysisSubcommand(CLI::App& app, CommandRun& run);

} // namespace kestrun
