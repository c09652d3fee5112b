#include "cli/CommandLine.h"

#include "cli/AnalysisSubcommand.h"
#include "cli/BackTestSubcommand.h"
#include "cli/DatabaseSubcommands.h"
#include "cli/FilterSubcommand.h"
#include "cli/HelpFormatter.h"
#include "cli/LedgerSubcommand.h"
#include "cli/MarkSheetSubcommand.h"
#include "cli/PayoutsSubcommand.h"
#include "cli/PlanSubcommands.h"
#include "cli/PlanTextSubcommands.h"
#include "cli/PredictionSubcommands.h"

namespace kestrun {

namespace {

const std::string kFooter =
    "文字はUTF-8です。メッセージは標準エラー出力に出ます。\n"
    "終了ステータスは、成功で0、コマンドが断られたか失敗したときは1、引数の誤りで2です。\n"
    "新しいプランは 3uvnkrnsys.ini の PS セクションの印刷設定を使います。\n"
    "「kestrun-cli コマンド --help」でコマンドごとの説明を表示します。";

} // namespace

std::unique_ptr<CLI::App> BuildCommandLine(CommandRun& run)
{
    // No description: the help starts with the usage line.
    auto app = std::make_unique<CLI::App>("", "kestrun-cli");
    // Sub-commands take the formatter and the help flag when they are added.
    app->formatter(JapaneseHelpFormatter());
    app->set_help_flag("-h,--help", "この説明を表示して終了します");
    app->require_subcommand(1);
    AddPlanSubcommands(*app, run);
    AddFilterSubcommand(*app, run);
    AddPlanTextSubcommands(*app, run);
    AddMarkSheetSubcommand(*app, run);
    AddDatabaseSubcommands(*app, run);
    AddLedgerSubcommand(*app, run);
    AddAnalysisSubcommand(*app, run);
    AddPredictionSubcommands(*app, run);
    AddBackTestSubcommand(*app, run);
    AddPayoutsSubcommand(*app, run);
    // Set last, so that it closes the overview only.
    app->footer(kFooter);
    return app;
}

} // namespace kestrun
