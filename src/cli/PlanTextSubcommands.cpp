/*
 * Registers two commands that read a plan without saving it back: one returns it as text or JSON,
 * the other writes one of two reports to a file. Both load the plan through LoadPlan when they run
 * and pass its error on if that fails. Their arguments sit in shared structs that the parser fills
 * and the run callbacks keep alive.
 */
#include "cli/PlanTextSubcommands.h"

#include <memory>

#include "cli/CommandFiles.h"
#include "cli/GameOption.h"
#include "cli/PlanJson.h"
#include "cli/PlanSummary.h"
#include "document/TextReports.h"
#include "settings/SettingsStore.h"

namespace kestrun {

namespace {

struct ShowArguments {
    std::string planPath;
    // Takes planPath as its initialiser, so planPath has to be declared first.
    PlanGame game{planPath};
    bool json = false;
};

void AddShow(CLI::App& app, CommandRun& run)
{
    auto arguments = std::make_shared<ShowArguments>();
    CLI::App& command =
        *app.add_subcommand("show", "プランをフォームの見出しとともに、買い目と結果まで表示します")
             ->group(kPlanCommands);
    AddPlanPath(command, arguments->planPath);
    // No callback is passed, as no option of this command has to be checked against the game.
    AddPlanGame(command, arguments->game);
    AddFlag(command, "--json", arguments->json,
            "すべての項目を、スクリプト向けに変わらない英語のキーでJSONにします");
    RunsWhenChosen(command, run, [arguments](const SettingsStore& settings) -> CommandResult {
        const auto doc = LoadPlan(arguments->planPath, settings, MissingPlan::Fails);
        if (!doc) {
            return std::unexpected(doc.error());
        }
        return arguments->json ? PlanJson(*doc) : PlanSummary(*doc);
    });
}

struct ReportArguments {
    std::string planPath;
    PlanGame game{planPath};
    // Exactly one of this and result is true after parsing; the option group in AddReport sees to
    // that.
    bool purchaseList = false;
    bool result = false;
    std::string outputPath;
};

CommandResult WritePlanReport(const ReportArguments& arguments, const PrintSettingsSource& settings)
{
    const auto doc = LoadPlan(arguments.planPath, settings, MissingPlan::Fails);
    if (!doc) {
        return std::unexpected(doc.error());
    }
    // Looking at one flag is enough, because neither and both are refused while parsing.
    const ReportPieces pieces = arguments.result ? ResultReportOf(*doc) : PurchaseListOf(*doc);
    if (const auto written = WriteReport(arguments.outputPath, pieces); !written) {
        return Failure(written.error().message.bytes);
    }
    // Empty on success, as the report itself went to outputPath.
    return std::string();
}

void AddReport(CLI::App& app, CommandRun& run)
{
    auto arguments = std::make_shared<ReportArguments>();
    CLI::App& command =
        *app.add_subcommand("report", "購入リストか結果レポートを書き出します（Shift-JIS、CR LF）")
             ->group(kPlanCommands);
    AddPlanPath(command, arguments->planPath);
    AddPlanGame(command, arguments->game);
    CLI::App& kind = *command.add_option_group("report", "書き出すレポート");
    AddFlag(kind, "--purchase-list", arguments->purchaseList, "購入リスト");
    AddFlag(kind, "--result", arguments->result, "結果レポート");
    // Exactly one option of the group: CLI11 reports a usage error for none or two, on which
    // WritePlanReport relies.
    kind.require_option(1);
    command.add_option("OUT.txt", arguments->outputPath, "レポートのファイル")->required();
    RunsWhenChosen(command, run, [arguments](const SettingsStore& settings) {
        return WritePlanReport(*arguments, settings);
    });
}

} // namespace

void AddPlanTextSubcommands(CLI::App& app, CommandRun& run)
{
    AddShow(app, run);
    AddReport(app, run);
}

} // namespace kestrun
