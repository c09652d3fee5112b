/*
 * Compares payouts over a range of draws and prints the report. The options fill a shared
 * PayoutsArguments, and RunFor loads the history with its details, turns the arguments into a
 * request and passes the computed trends to the report text. A play type the chosen game does not
 * sell is refused during parsing, before data is read.
 */
#include "cli/PayoutsSubcommand.h"

#include <limits>
#include <memory>

#include "backtest/PayoutTrends.h"
#include "backtest/PayoutTrendsReport.h"
#include "cli/GameOption.h"
#include "cli/HistorySource.h"

namespace kestrun {

namespace {

struct PayoutsArguments {
    HistorySource history;
    std::optional<std::int64_t> firstDraw;
    std::optional<std::int64_t> lastDraw;
    std::optional<PlayType> playType;
};

CommandResult RunFor(const PayoutsArguments& arguments)
{
    const auto history = LoadHistoryWithDetails(arguments.history);
    if (!history) {
        return std::unexpected(history.error());
    }
    // A bound that was not given becomes 0 or the largest 64-bit value, leaving that side of the
    // range open. With only `--first 6000` the request runs from 6000 to the maximum.
    const PayoutTrendRequest request{
        .firstDraw = arguments.firstDraw.value_or(0),
        .lastDraw = arguments.lastDraw.value_or(std::numeric_limits<std::int64_t>::max()),
        .playType = arguments.playType};
    const auto trends = ComputePayoutTrends(history->database, history->details, request);
    if (!trends) {
        return std::unexpected(trends.error().bytes);
    }
    return PayoutTrendsText(*trends).bytes;
}

} // namespace

void AddPayoutsSubcommand(CLI::App& app, CommandRun& run)
{
    auto arguments = std::make_shared<PayoutsArguments>();
    CLI::App& command =
        *app.add_subcommand("payouts", "数字の種類（シングル、ダブル…）や特徴ごとに、無作為な買い目の回収率を"
                                       "すべての数字と比べます（「当せん金の傾向」と同じ）")
             ->group(kAnalysisCommands);
    AddHistorySource(command, arguments->history, "--db", "結果データベース");
    command.add_option("--first", arguments->firstDraw, "最初の回。指定しないときは保存された最も古い回")
        ->transform(DecimalInteger())
        ->type_name("DRAW");
    command.add_option("--last", arguments->lastDraw, "最後の回。指定しないときは保存された最新の回")
        ->transform(DecimalInteger())
        ->type_name("DRAW");
    AddPlayType(command, arguments->playType,
                "この申込タイプだけ。指定しないときはゲームのすべての申込タイプ（mini はナンバーズ3だけ）",
                Game::Numbers3);
    // The play type can be judged only together with the game, and options may come in either
    // order, so the pair is tested once this command's parsing is complete.
    command.parse_complete_callback([arguments] {
        if (arguments->playType) {
            RefuseUnsoldPlayType(arguments->history.GameOf(), *arguments->playType);
        }
    });
    RunsWhenChosen(command, run, [arguments](const SettingsStore&) { return RunFor(*arguments); });
}

} // namespace kestrun
