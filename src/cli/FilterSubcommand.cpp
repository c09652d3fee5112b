/*
 * Sets up the filter command and runs it through ChangePlan, which is handed FilterLinesIn as the
 * edit to make. Parsing fills one shared FilterArguments; the edit then loads past draws if a
 * condition needs them, filters the document, and builds its report from the removals followed by
 * the number of lines left.
 */
#include "cli/FilterSubcommand.h"

#include <memory>
#include <string>
#include <utility>

#include "cli/CommandFiles.h"
#include "cli/FilterOptionArguments.h"
#include "cli/GameOption.h"
#include "core/LineFilter.h"
#include "document/PlanCommands.h"
#include "settings/SettingsStore.h"

namespace kestrun {

namespace {

// game holds a reference to the planPath beside it, so a copy of this struct would go on reading
// the first object's path. Share it by pointer instead.
struct FilterArguments {
    std::string planPath;
    PlanGame game{planPath};
    LineFilterSet filters;
    std::string databasePath; // the plan's game's database where the windows keep it when empty
};

CommandResult FilterLinesIn(CKestrunDoc& doc, const FilterArguments& arguments)
{
    // Stays empty unless notWonWithin is set, so the other conditions work without a database
    // file.
    CNumbersDataBase history;
    if (arguments.filters.notWonWithin) {
        // The recent winners are of the plan's game.
        const Game game = doc.Game();
        auto loaded = LoadDatabaseFile(
            arguments.databasePath.empty() ? DefaultDatabasePath(game) : arguments.databasePath, game);
        if (!loaded) {
            return std::unexpected(loaded.error());
        }
        history = std::move(*loaded);
    }
    const auto filtered = FilterPlanLines(doc, arguments.filters, history.m_winningNumbers);
    if (!filtered) {
        return Failure(filtered.error().message.bytes);
    }
    std::string report;
    for (const ConditionRemoval& removal : filtered->removals) {
        report += *Status(RemovalText(removal).bytes);
    }
    return report + *Status(FilterDoneText(doc.Lines().Size()).bytes);
}

} // namespace

void AddFilterSubcommand(CLI::App& app, CommandRun& run)
{
    // The options write into this object by reference after this function has returned; the shared
    // pointers captured by the callbacks keep it alive until the command runs.
    auto arguments = std::make_shared<FilterArguments>();
    CLI::App& command = *app.add_subcommand("filter", "指定したすべての条件に合う買い目だけを"
                                                      "残します（フィルター画面の「適用」と同じ）")
                             ->group(kPlanCommands);
    AddPlanPath(command, arguments->planPath);
    AddPlanGame(command, arguments->game);
    // The numbers listed are read once the plan and --game are (they come
    // first): as many digits as the plan's lines hold.
    AddFilterOptions(command, arguments->filters, "--exclude,--exclude-numbers",
                     [arguments] { return arguments->game.StoredKind().value_or(LineKind{}); });
    command
        .add_option("--db", arguments->databasePath,
                    "--not-won-within が読むプランのゲームの結果データベース。指定しないときはその既定の場所")
        ->type_name("FILE");
    RunsWhenChosen(command, run, [arguments](const SettingsStore& settings) {
        return ChangePlan(arguments->planPath, settings, MissingPlan::Fails,
                          [&](CKestrunDoc& doc) { return FilterLinesIn(doc, *arguments); });
    });
}

} // namespace kestrun
