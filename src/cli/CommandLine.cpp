/*
 * Builds the kestrun-cli parser: the root app gets its formatter and the rule of one command, then
 * each Add function attaches its commands and shares the same run with them. Parsing fills run, so
 * the caller must keep it alive as long as the returned app and call it only after a successful
 * parse.
 */
#include "cli/CommandLine.h"

#include "cli/AnalysisSubcommand.h"
#include "cli/BackTestSubcommand.h"
#include "cli/DatabaseSubcommands.h"
#include "cli/FilterSubcommand.h"
#include "cli/LedgerSubcommand.h"
#include "cli/MarkSheetSubcommand.h"
#include "cli/PlanSubcommands.h"
#include "cli/PlanTextSubcommands.h"
#include "cli/PredictionSubcommands.h"

namespace kestrun {

namespace {

const std::string kFooter =
    "Texts are UTF-8. Messages go to standard error; the exit status is 0 on success, 1 when a command\n"
    "is refused or fails, 2 on bad arguments. New plans take their print settings from section PS of\n"
    "3uvnkrnsys.ini. \"kestrun-cli COMMAND --help\" describes a command.";

std::shared_ptr<CLI::Formatter> UsageFormatter()
{
    auto formatter = std::make_shared<CLI::Formatter>();
    formatter->label("Usage", "usage");
    formatter->label("SUBCOMMAND", "COMMAND");
    formatter->label("SUBCOMMANDS", "COMMANDS");
    formatter->column_width(34);
    return formatter;
}

} // namespace

std::unique_ptr<CLI::App> BuildCommandLine(CommandRun& run)
{
    // No description: the help starts with the usage line.
    auto app = std::make_unique<CLI::App>("", "kestrun-cli");
    // Sub-commands take the formatter when they are added.
    app->formatter(UsageFormatter());
    // Exactly one command is needed: without it parsing throws, and main ends with the usage
    // before reaching run.
    app->require_subcommand(1);
    // Within a help group, commands are listed in the order they are added here.
    AddPlanSubcommands(*app, run);
    AddFilterSubcommand(*app, run);
    AddPlanTextSubcommands(*app, run);
    AddMarkSheetSubcommand(*app, run);
    AddDatabaseSubcommands(*app, run);
    AddLedgerSubcommand(*app, run);
    AddAnalysisSubcommand(*app, run);
    AddPredictionSubcommands(*app, run);
    AddBackTestSubcommand(*app, run);
    // Set last, so that it closes the overview only.
    app->footer(kFooter);
    return app;
}

} // namespace kestrun
