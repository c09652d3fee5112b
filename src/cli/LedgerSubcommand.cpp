/*
 * Builds the "ledger" command with its five actions and turns each into calls on the ledger store.
 * The options fill one shared LedgerArguments, which the chosen action reads after parsing.
 * Listing reads the ledger alone, while totals and export go through Settled, which filters the
 * records by game, loads the databases those records need and settles every draw. Adding works
 * from a plan file instead, and writes only after the finished record has passed its check.
 */
#include "cli/LedgerSubcommand.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "cli/CommandFiles.h"
#include "cli/GameOption.h"
#include "cli/HistorySource.h"
#include "core/DrawNumber.h"
#include "core/YenText.h"
#include "core/file/FileAccess.h"
#include "core/text/Sjis.h"
#include "ledger/LedgerExport.h"
#include "ledger/LedgerFile.h"
#include "ledger/LedgerSettlement.h"
#include "ledger/LedgerTotals.h"
#include "ledger/PlanPurchase.h"
#include "settings/SettingsStore.h"

namespace kestrun {

namespace {

// One instance serves all the actions, so a field belonging to another action simply keeps its
// default. The options bind to these fields by reference, so the object must outlive parsing.
struct LedgerArguments {
    std::string ledgerPath; // empty: beside the results database
    // --db names the database of --game's game (ナンバーズ4 unless given);
    // without --db each game's own database.
    HistorySource history;
    // add
    std::string planPath;
    // These three stay empty unless given, which lets AddPurchase tell "not given" from a number
    // and keep the plan's value.
    std::optional<int> firstDraw;
    std::optional<int> drawCount;
    std::optional<int> units;
    std::string note;
    // delete
    std::int64_t id = 0;
    // totals
    std::string year;
    // Excludes `year` on the command line, so at most one of the two is filled.
    std::string month;
    // export
    std::string exportPath;

    // Without --file the ledger's place follows from history.Path(), so the options that fill
    // `history` can change which ledger is opened, not only which results are read.
    std::string Ledger() const
    {
        return ledgerPath.empty() ? LedgerPathBeside(history.Path()).string() : ledgerPath;
    }
    // The games whose records the command takes: --game's, ナンバーズ4's
    // when --db names a database, else both.
    std::vector<Game> Games() const
    {
        // An explicit --game and a --db path each narrow the command to one game.
        if (history.requested || !history.path.empty()) {
            return {history.GameOf()};
        }
        return {Game::Numbers4, Game::Numbers3};
    }
    // The database the records of `game` are judged against.
    HistorySource SourceOf(Game game) const
    {
        // The --db path goes only to the game it belongs to. With --db alone, GameOf() names
        // ナンバーズ4, so a source asked for ナンバーズ3 would get an empty path rather than the other
        // game's file.
        return {game, game == history.GameOf() ? history.path : std::string()};
    }
};

std::unexpected<std::string> LedgerFailure(const LedgerError& error)
{
    return Failure(error.message.bytes);
}

// "3 第7000回〜第7002回 ボックス 5口×2 6,000円 メモ", "4 第7000回 ナンバーズ3 ミニ 2口×1 400円".
std::string RecordLine(const LedgerRecord& record)
{
    std::string draws = "第" + std::to_string(record.firstDraw) + "回";
    if (record.drawCount > 1) {
        // The last draw is inclusive, hence the minus one: a first draw of 7000 with 3 draws ends
        // at 7000 + 3 - 1 = 7002.
        draws += "〜第" + std::to_string(record.firstDraw + record.drawCount - 1) + "回";
    }
    // A record of ナンバーズ4 reads as it always has; one of ナンバーズ3 names its game.
    const std::string game = record.game == Game::Numbers4 ? "" : GameName(record.game).bytes + " ";
    // The cost covers the whole record. In the first example above, 5 lines × 2 units × 3 draws
    // make 30 entries for 6,000円, which is 200円 each.
    std::string line = std::to_string(record.id) + " " + draws + " " + game +
                       PlayTypeLabel(record.playType).bytes + " " + std::to_string(record.lines.Size()) +
                       "口×" + std::to_string(record.units) + " " + YenText(RecordCost(record)) + "円";
    // The separating space is added only with a note, so a line without one has no trailing blank.
    return (record.note.bytes.empty() ? line : line + " " + record.note.bytes) + "\n";
}

// The records of the games the command takes, in their order.
std::expected<std::vector<LedgerRecord>, std::string> ReadRecords(const LedgerArguments& arguments)
{
    auto contents = ReadLedger(arguments.Ledger());
    if (!contents) {
        return LedgerFailure(contents.error());
    }
    const std::vector<Game> games = arguments.Games();
    // erase_if keeps the order of the remaining records, so the callers see them as the ledger
    // gave them.
    std::erase_if(contents->records, [&games](const LedgerRecord& record) {
        return std::ranges::find(games, record.game) == games.end();
    });
    // The explicit move is needed because the result is a member of `contents`, not a local
    // variable, and would otherwise be copied.
    return std::move(contents->records);
}

// Builds the record from the plan and its game's history, lays the given options over it, checks
// the result and only then stores it. Each failure returns before the ledger is written.
CommandResult AddPurchase(const LedgerArguments& arguments, const SettingsStore& settings)
{
    const auto plan = LoadPlan(arguments.planPath, settings, MissingPlan::Fails);
    if (!plan) {
        return std::unexpected(plan.error());
    }
    // The plan decides the record's game; --db names that game's database.
    const Game game = plan->Game();
    // Compared only when --game was given. This comes before the database is loaded, so a
    // contradiction between option and plan is reported first.
    if (arguments.history.requested && *arguments.history.requested != game) {
        return Failure(Sjis(PlanGameMismatch(arguments.planPath, game, *arguments.history.requested)));
    }
    const auto history = LoadDatabaseFile(HistorySource{game, arguments.history.path});
    if (!history) {
        return std::unexpected(history.error());
    }
    LedgerRecord record = PurchaseFromPlan(*plan, *history, std::chrono::system_clock::now());
    // value_or falls back to the value just derived from the plan. With `--draws 3` alone,
    // drawCount becomes 3 while firstDraw and units stay as they were.
    record.firstDraw = arguments.firstDraw.value_or(record.firstDraw);
    record.drawCount = arguments.drawCount.value_or(record.drawCount);
    record.units = arguments.units.value_or(record.units);
    record.note = {arguments.note};
    std::error_code ignored;
    // An absolute path keeps its meaning when a later command runs from another folder. This
    // overload reports errors through `ignored` instead of throwing, and on failure it yields an
    // empty path, so the purchase can still be recorded.
    record.planPath = std::filesystem::absolute(arguments.planPath, ignored).string();
    // Must follow the overrides: the options' own range checks see one value at a time, and this
    // one sees the combined record.
    if (const auto checked = CheckPurchase(record); !checked) {
        return Failure(checked.error().bytes);
    }
    const auto id = AddToLedger(arguments.Ledger(), record);
    if (!id) {
        return LedgerFailure(id.error());
    }
    // The bare number is the whole output, in the form that `delete` takes as its ID.
    return std::to_string(*id) + "\n";
}

CommandResult ListRecords(const LedgerArguments& arguments)
{
    const auto records = ReadRecords(arguments);
    if (!records) {
        return std::unexpected(records.error());
    }
    std::string text;
    for (const LedgerRecord& record : *records) {
        text += RecordLine(record);
    }
    return text;
}

// The id goes straight to the ledger without the game filter of ReadRecords, so --game does not
// limit which record is deleted.
CommandResult DeleteRecord(const LedgerArguments& arguments)
{
    if (const auto deleted = DeleteFromLedger(arguments.Ledger(), arguments.id); !deleted) {
        return LedgerFailure(deleted.error());
    }
    return std::string();
}

// Every draw of every record taken, judged against its game's database.
std::expected<std::vector<DrawSettlement>, std::string> Settled(const LedgerArguments& arguments)
{
    const auto records = ReadRecords(arguments);
    if (!records) {
        return std::unexpected(records.error());
    }
    // Only the games with records are read: a ledger of one game never
    // fails for the other game's database.
    std::vector<HistoryWithDetails> loaded;
    for (const Game game : arguments.Games()) {
        // The projection compares each record's `game` member, so this asks whether some record
        // belongs to the game.
        if (std::ranges::find(*records, game, &LedgerRecord::game) == records->end()) {
            continue;
        }
        auto history = LoadHistoryWithDetails(arguments.SourceOf(game));
        if (!history) {
            return std::unexpected(history.error());
        }
        loaded.push_back(std::move(*history));
    }
    // Built in a second pass, once `loaded` is complete: its push_back may relocate the elements,
    // which would invalidate references taken earlier.
    std::vector<GameHistory> histories;
    for (const HistoryWithDetails& history : loaded) {
        histories.push_back({history.database, history.details});
    }
    return SettleLedger(*records, histories);
}

CommandResult PrintTotals(const LedgerArguments& arguments)
{
    const auto settlements = Settled(arguments);
    if (!settlements) {
        return std::unexpected(settlements.error());
    }
    // Whichever period was given is used. With neither option it is the empty string.
    const std::string& period = arguments.month.empty() ? arguments.year : arguments.month;
    return ToUtf8(TotalsText(TotalsOf(*settlements, period)));
}

// Settles everything before touching the file, so an unreadable ledger or database leaves an
// existing export as it was.
CommandResult ExportLedger(const LedgerArguments& arguments)
{
    const auto settlements = Settled(arguments);
    if (!settlements) {
        return std::unexpected(settlements.error());
    }
    if (const auto written = WriteFileAtomically(arguments.exportPath, LedgerCsv(*settlements).bytes);
        !written) {
        return Failure(FileFailureMessage(Sjis("ファイルを保存できませんでした。"), written.error()).bytes);
    }
    return std::string();
}

CLI::App& AddAction(CLI::App& ledger, const std::string& name, const std::string& description)
{
    // fallthrough hands options the action does not know to the parent, so --file, --db and --game
    // may also stand after the action's name.
    CLI::App& command = *ledger.add_subcommand(name, description)->group(kActions);
    command.fallthrough();
    return command;
}

void AddAddAction(CLI::App& ledger, CommandRun& run, const std::shared_ptr<LedgerArguments>& arguments)
{
    CLI::App& add =
        AddAction(ledger, "add", "プランの買い目を購入したものとして記録し、新しい記録の番号を表示します");
    add.add_option("PLAN.krn", arguments->planPath, "プラン")->required();
    add.add_option("--draw", arguments->firstDraw,
                   "購入した最初の回（指定しないときはプランの開催回、それもなければ保存された最新の回の次）")
        ->check(RangeOf(kFirstDrawNumber, kLastDrawNumber))
        ->type_name("N");
    add.add_option("--draws", arguments->drawCount, "続けて購入した回数（指定しないときはプランの継続）")
        ->check(RangeOf(1, kMostDraws))
        ->type_name("K");
    add.add_option("--units", arguments->units, "買い目ごとの口数（指定しないときはプランの複数口）")
        ->check(RangeOf(1, kMostUnits))
        ->type_name("U");
    add.add_option("--note", arguments->note, "記録に残すメモ")->type_name("TEXT");
    // The lambda holds its own shared_ptr, which keeps the arguments alive until the command runs,
    // after the function that built them has returned.
    RunsWhenChosen(add, run,
                   [arguments](const SettingsStore& settings) { return AddPurchase(*arguments, settings); });
}

void AddTotalsAction(CLI::App& ledger, CommandRun& run, const std::shared_ptr<LedgerArguments>& arguments)
{
    CLI::App& totals =
        AddAction(ledger, "totals", "判定した回の購入金額・当選金額・収支・回収率と、未確定の分を表示します");
    // The option is kept in a variable because --month needs it below to exclude it.
    CLI::Option* year =
        totals.add_option("--year", arguments->year, "YYYY年の回だけ")
            ->check(CLI::Validator(
                [](const std::string& text) {
                    // A CLI11 validator accepts by returning an empty string; other text becomes
                    // the error message. "2024" passes, "24" fails on its length.
                    return text.size() == 4 && text.find_first_not_of("0123456789") == std::string::npos
                               ? std::string()
                               : std::string("YYYY の形で指定してください");
                },
                ""))
            ->type_name("YYYY");
    totals.add_option("--month", arguments->month, "YYYY-MM の月の回だけ")
        ->check(CLI::Validator(
            [](const std::string& text) {
                // "2024-05" has 7 characters with the dash at index 4 and passes. "2024-5" is too
                // short, and "2024--5" is refused by the search for a second dash from index 5.
                const bool shaped = text.size() == 7 && text[4] == '-' &&
                                    text.find_first_not_of("0123456789-") == std::string::npos &&
                                    text.find('-', 5) == std::string::npos;
                return shaped ? std::string() : std::string("YYYY-MM の形で指定してください");
            },
            ""))
        ->type_name("YYYY-MM")
        ->excludes(year);
    RunsWhenChosen(totals, run, [arguments](const SettingsStore&) { return PrintTotals(*arguments); });
}

} // namespace

void AddLedgerSubcommand(CLI::App& app, CommandRun& run)
{
    auto arguments = std::make_shared<LedgerArguments>();
    CLI::App& ledger =
        *app.add_subcommand(
                "ledger",
                "購入記録（ナンバーズ4とナンバーズ3）。記録それぞれのゲームの結果データベースで判定します")
             ->group(kDatabaseCommands);
    // Exactly one action must be named; `ledger` alone is a parse error.
    ledger.require_subcommand(1);
    ledger
        .add_option(
            "--file", arguments->ledgerPath,
            "購入記録のファイル（指定しないときは結果データベースと同じフォルダーの Numbers4Ledger.sqlite）")
        ->type_name("PATH");
    ledger
        .add_option("--db", arguments->history.path,
                    "--game のゲームの結果データベース（指定しないときは記録それぞれのゲームの既定の場所）")
        ->type_name("PATH");
    AddGameOption(
        ledger, arguments->history.requested,
        "記録のゲーム: 4 はナンバーズ4、3 はナンバーズ3。指定しないときは両方（--db を指定したときは4、"
        "add ではプランのゲーム）");

    AddAddAction(ledger, run, arguments);
    CLI::App& list = AddAction(
        ledger, "list", "すべての記録を表示します: 番号、回、申込タイプ、買い目数×口数、購入金額、メモ");
    RunsWhenChosen(list, run, [arguments](const SettingsStore&) { return ListRecords(*arguments); });
    CLI::App& remove = AddAction(ledger, "delete", "記録を削除します");
    remove.add_option("ID", arguments->id, "記録の番号")->required();
    RunsWhenChosen(remove, run, [arguments](const SettingsStore&) { return DeleteRecord(*arguments); });
    AddTotalsAction(ledger, run, arguments);
    CLI::App& exportCommand =
        AddAction(ledger, "export", "記録と回ごとに1行のCSVを書き出します（BOM付きUTF-8）");
    exportCommand.add_option("FILE", arguments->exportPath, "CSVファイル")->required();
    RunsWhenChosen(exportCommand, run,
                   [arguments](const SettingsStore&) { return ExportLedger(*arguments); });
}

} // namespace kestrun
