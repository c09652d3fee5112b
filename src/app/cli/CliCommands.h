#pragma once

#include <expected>
#include <string>

#include "app/cli/CliArguments.h"
#include "document/PrintSettings.h"

namespace kestrun {

// What a command prints on standard output when it succeeds, or the
// program's message for standard error when it fails; both UTF-8.
using CommandResult = std::expected<std::string, std::string>;

// Carries out one command as the matching window command does it. A command
// that changes a plan saves it only when it succeeded; a failed one leaves
// the plan file as it was. New plans take their print settings from settings.
CommandResult RunCommand(const CliCommand& command, const PrintSettingsSource& settings);

} // namespace kestrun
