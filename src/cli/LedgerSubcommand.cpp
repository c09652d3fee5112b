#include "cli/LedgerSubcommand.h"

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "cli/CommandFiles.h"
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

struct LedgerArguments {
    std::string ledgerPath; // empty: beside the results database
    std::string databasePath = DefaultDatabasePath();
    // add
    std::string planPath;
    std::optional<int> firstDraw;
    std::optional<int> drawCount;
    std::optional<int> units;
    std::string note;
    // delete
    std::int64_t id = 0;
    // totals
    std::string year;
    std::string month;
    // export
    std::string exportPath;

    std::string Ledger() const
    {
        return ledgerPath.empty() ? LedgerPathBeside(databasePath).string() : ledgerPath;
    }
};

std::unexpected<std::string> LedgerFailure(const LedgerError& error)
{
    return Failure(error.message.bytes);
}

// "3 第7000回〜第7002回 ボックス 5口×2 6,000円 メモ".
std::string RecordLine(const LedgerRecord& record)
{
    std::string draws = "第" + std::to_string(record.firstDraw) + "回";
    if (record.drawCount > 1) {
        draws += "〜第" + std::to_string(record.firstDraw + record.drawCount - 1) + "回";
    }
    std::string line = std::to_string(record.id) + " " + draws + " " + PlayTypeLabel(record.playType).bytes +
                       " " + std::to_string(record.lines.Size()) + "口×" + std::to_string(record.units) +
                       " " + YenText(RecordCost(record)) + "円";
    return (record.note.bytes.empty() ? line : line + " " + record.note.bytes) + "\n";
}

std::expected<std::vector<LedgerRecord>, std::string> ReadRecords(const LedgerArguments& arguments)
{
    auto contents = ReadLedger(arguments.Ledger());
    if (!contents) {
        return LedgerFailure(contents.error());
    }
    return std::move(contents->records);
}

CommandResult AddPurchase(const LedgerArguments& arguments, const SettingsStore& settings)
{
    const auto plan = LoadPlan(arguments.planPath, settings, MissingPlan::Fails);
    if (!plan) {
        return std::unexpected(plan.error());
    }
    const auto history = LoadDatabaseFile(arguments.databasePath);
    if (!history) {
        return std::unexpected(history.error());
    }
    LedgerRecord record = PurchaseFromPlan(*plan, *history, std::chrono::system_clock::now());
    record.firstDraw = arguments.firstDraw.value_or(record.firstDraw);
    record.drawCount = arguments.drawCount.value_or(record.drawCount);
    record.units = arguments.units.value_or(record.units);
    record.note = {arguments.note};
    std::error_code ignored;
    record.planPath = std::filesystem::absolute(arguments.planPath, ignored).string();
    if (const auto checked = CheckPurchase(record); !checked) {
        return Failure(checked.error().bytes);
    }
    const auto id = AddToLedger(arguments.Ledger(), record);
    if (!id) {
        return LedgerFailure(id.error());
    }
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

CommandResult DeleteRecord(const LedgerArguments& arguments)
{
    if (const auto deleted = DeleteFromLedger(arguments.Ledger(), arguments.id); !deleted) {
        return LedgerFailure(deleted.error());
    }
    return std::string();
}

// Every draw of every record, judged against the results database.
std::expected<std::vector<DrawSettlement>, std::string> Settled(const LedgerArguments& arguments)
{
    const auto records = ReadRecords(arguments);
    if (!records) {
        return std::unexpected(records.error());
    }
    const auto history = LoadHistoryWithDetails(arguments.databasePath);
    if (!history) {
        return std::unexpected(history.error());
    }
    return SettleLedger(*records, history->database, history->details);
}

CommandResult PrintTotals(const LedgerArguments& arguments)
{
    const auto settlements = Settled(arguments);
    if (!settlements) {
        return std::unexpected(settlements.error());
    }
    const std::string& period = arguments.month.empty() ? arguments.year : arguments.month;
    return ToUtf8(TotalsText(TotalsOf(*settlements, period)));
}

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
    CLI::App& command = *ledger.add_subcommand(name, description)->group(kActions);
    command.fallthrough();
    return command;
}

void AddAddAction(CLI::App& ledger, CommandRun& run, const std::shared_ptr<LedgerArguments>& arguments)
{
    CLI::App& add = AddAction(ledger, "add", "record the plan's lines as bought; prints the new record's id");
    add.add_option("PLAN.krn", arguments->planPath, "the plan")->required();
    add.add_option("--draw", arguments->firstDraw,
                   "the first draw bought (default: the plan's, else the one after the newest stored)")
        ->check(CLI::Range(kFirstDrawNumber, kLastDrawNumber));
    add.add_option("--draws", arguments->drawCount, "the consecutive draws bought (default: the plan's 継続)")
        ->check(CLI::Range(1, kMostDraws));
    add.add_option("--units", arguments->units, "the units per line, 口数 (default: the plan's 複数口)")
        ->check(CLI::Range(1, kMostUnits));
    add.add_option("--note", arguments->note, "a note kept with the record");
    RunsWhenChosen(add, run,
                   [arguments](const SettingsStore& settings) { return AddPurchase(*arguments, settings); });
}

void AddTotalsAction(CLI::App& ledger, CommandRun& run, const std::shared_ptr<LedgerArguments>& arguments)
{
    CLI::App& totals = AddAction(
        ledger, "totals", "print 購入金額, 当選金額, 収支 and 回収率 of the judged draws, then what is open");
    CLI::Option* year =
        totals.add_option("--year", arguments->year, "only the draws of the year YYYY")
            ->check(CLI::Validator(
                [](const std::string& text) {
                    return text.size() == 4 && text.find_first_not_of("0123456789") == std::string::npos
                               ? std::string()
                               : std::string("YYYY expected");
                },
                "YYYY"));
    totals.add_option("--month", arguments->month, "only the draws of the month YYYY-MM")
        ->check(CLI::Validator(
            [](const std::string& text) {
                const bool shaped = text.size() == 7 && text[4] == '-' &&
                                    text.find_first_not_of("0123456789-") == std::string::npos &&
                                    text.find('-', 5) == std::string::npos;
                return shaped ? std::string() : std::string("YYYY-MM expected");
            },
            "YYYY-MM"))
        ->excludes(year);
    RunsWhenChosen(totals, run, [arguments](const SettingsStore&) { return PrintTotals(*arguments); });
}

} // namespace

void AddLedgerSubcommand(CLI::App& app, CommandRun& run)
{
    auto arguments = std::make_shared<LedgerArguments>();
    CLI::App& ledger =
        *app.add_subcommand("ledger", "the purchases recorded, judged against the results database")
             ->group(kDatabaseCommands);
    ledger.require_subcommand(1);
    ledger.add_option("--file", arguments->ledgerPath,
                      "the ledger (default: Numbers4Ledger.sqlite beside the results database)");
    ledger.add_option("--db", arguments->databasePath, "the results database")->capture_default_str();

    AddAddAction(ledger, run, arguments);
    CLI::App& list =
        AddAction(ledger, "list", "print every record: id, draws, play type, lines × units, cost, note");
    RunsWhenChosen(list, run, [arguments](const SettingsStore&) { return ListRecords(*arguments); });
    CLI::App& remove = AddAction(ledger, "delete", "delete a record");
    remove.add_option("ID", arguments->id, "the record's id")->required();
    RunsWhenChosen(remove, run, [arguments](const SettingsStore&) { return DeleteRecord(*arguments); });
    AddTotalsAction(ledger, run, arguments);
    CLI::App& exportCommand =
        AddAction(ledger, "export", "write a row per record and draw as CSV (UTF-8 with BOM)");
    exportCommand.add_option("FILE", arguments->exportPath, "the CSV file")->required();
    RunsWhenChosen(exportCommand, run,
                   [arguments](const SettingsStore&) { return ExportLedger(*arguments); });
}

} // namespace kestrun
