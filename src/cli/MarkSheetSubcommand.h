#pragma once

#include <CLI/CLI.hpp>

#include "cli/Arguments.h"

namespace kestrun {

// marksheet: what "マークシート印刷" would put on each page, without the
// printer.
void AddMarkSheetSubcommand(CLI::App& app, CommandRun& run);

} // namespace kestrun
