#pragma once

#include <CLI/CLI.hpp>

#include "cli/Arguments.h"

namespace kestrun {

// payouts: the return of a random line of each class and feature over the
// stored draws, beside that of all lines ("当せん金の傾向").
void AddPayoutsSubcommand(CLI::App& app, CommandRun& run);

} // namespace kestrun
