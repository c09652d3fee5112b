#pragma once

#include "cli/Arguments.h"

namespace kestrun {

// "ledger": the player's purchases, added from a plan, listed, deleted,
// totalled against the results database and exported.
void AddLedgerSubcommand(CLI::App& app, CommandRun& run);

} // namespace kestrun
