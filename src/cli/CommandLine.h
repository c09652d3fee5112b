#pragma once

#include <CLI/CLI.hpp>
#include <memory>

#include "cli/Arguments.h"

namespace kestrun {

// kestrun-cli's commands with their options, and the help CLI11 generates
// from them. Parsing the arguments sets `run` to the command they name.
std::unique_ptr<CLI::App> BuildCommandLine(CommandRun& run);

} // namespace kestrun
