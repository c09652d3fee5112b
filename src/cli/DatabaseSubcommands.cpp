#include "cli/DatabaseSubcommands.h"

#include <algorithm>
#include <memory>
#include <string_view>

#include "cli/CommandFiles.h"
#include "cli/GameOption.h"
#include "cli/HistorySource.h"
#include "core/DecimalText.h"
#include "core/DrawNumber.h"
#include "core/Judging.h"
#include "core/file/ProgramFiles.h"
#include "core/text/Sjis.h"
#include "database/BundledHistory.h"
#include "database/DrawChecks.h"
#include "database/HistoryEdits.h"
#include "database/HistoryFetch.h"
#include "database/HistoryImport.h"
#include "database/HistoryStore.h"
#include "database/ResultDownload.h"
#include "database/ResultsUpdate.h"
#include "database/StoredResult.h"
#include "database/UpdateMessage.h"
#include "settings/SettingsStore.h"

namespace kestrun {

namespace {

const std::string kServerHelp = "結果サーバーの月別ページ、http://host[:port]";
const std::string kFilesHelp = "運営元の結果ファイルのフォルダー、https://host/path/。これも --server も"
                               "ないときは 3uvnkrnsys.ini の [Download] セクションで決まります";

// Where the results come from, as the command line chose it.
struct SourceArguments {
    std::string server; // the month pages; empty when not given
    std::string files;  // the results files; empty when not given
};

// The files or the month pages given on the command line, else the source
// of the settings file.
DownloadOptions OptionsFor(const SourceArguments& given, const SettingsStore& settings)
{
    if (given.files.empty() && given.server.empty()) {
        return settings.ReadDownloadOptions();
    }
    DownloadOptions options;
    options.source = given.files.empty() ? ResultSourceKind::MonthPages : ResultSourceKind::Files;
    options.server = given.server;
    options.filesAddress = given.files;
    return options;
}

// --server and --files, each excluding the other.
std::vector<CLI::Option*> AddSourceOptions(CLI::App& command, SourceArguments& source,
                                           const std::string& scope)
{
    CLI::Option* server =
        command.add_option("--server", source.server, kServerHelp + scope)->type_name("URL");
    CLI::Option* files = command.add_option("--files", source.files, kFilesHelp + scope)->type_name("URL");
    server->excludes(files);
    return {server, files};
}

// The message with the transfer library's words in parentheses.
std::unexpected<std::string> FailureWithDetail(const SjisMessage& message, const std::string& detail)
{
    return Failure(detail.empty() ? message.bytes : message.bytes + " (" + detail + ")");
}

// The job's own description where it gives one, else the window's failure
// text; the transfer library's words follow in parentheses.
std::unexpected<std::string> DownloadFailure(const DownloadError& error)
{
    return FailureWithDetail(error.message.bytes.empty() ? SjisMessage{Sjis("ダウンロードに失敗しました。")}
                                                         : error.message,
                             error.detail);
}

// " DATE STRAIGHT BOX SET-STRAIGHT SET-BOX" after a draw: "-" for what is
// not known, "該当なし" where nobody won.
std::string DetailsText(const DrawDetails* details, Game game)
{
    const auto known = [](const std::string& text) { return text.empty() ? std::string("-") : text; };
    std::string text = " " + known(details != nullptr ? details->date : std::string());
    for (std::size_t k = 0; k < CategoryCount(game); ++k) {
        const std::optional<std::int64_t> prize = details != nullptr ? details->prizes[k] : std::nullopt;
        text += " " + (prize ? ToUtf8(PrizeText(*prize)) : std::string("-"));
    }
    return text;
}

// A line per draw, "DRAW NUMBER", with its details after it when asked.
std::string DrawListText(const CNumbersDataBase& database, const DrawDetailsStore* details)
{
    std::string text;
    const std::size_t count = std::min(database.m_drawNumbers.size(), database.m_winningNumbers.size());
    for (std::size_t i = 0; i < count; ++i) {
        text += ToUtf8(database.m_drawNumbers[i]) + " " + ToUtf8(database.m_winningNumbers[i]);
        if (details != nullptr) {
            text += DetailsText(details->Find(database.m_drawNumbers[i]), database.m_game);
        }
        text += "\n";
    }
    return text;
}

enum class DrawEdit { Add, Change };

struct DatabaseArguments {
    HistorySource history;
    SourceArguments source;    // update only
    std::string drawNumber;    // add and change only
    std::string winningNumber; // add and change only
    std::string historyFile;   // import and export only
    bool bundled = false;      // import only: the history that comes with the program
    bool details = false;      // list only: each draw's date and prizes too
};

// The add and change buttons of the management dialog, with its checks in
// its order. The draw to change is the first stored with the given number.
std::expected<void, SjisMessage> EditHistory(HistoryState& state, DrawEdit edit,
                                             const DatabaseArguments& arguments)
{
    if (edit == DrawEdit::Add) {
        if (auto added = AddDrawByHand(state, arguments.drawNumber, arguments.winningNumber); !added) {
            return std::unexpected(std::move(added.error()));
        }
        return {};
    }
    const auto stored = FindSameDraw(state.database.m_drawNumbers, arguments.drawNumber);
    const std::optional<HistoryEntry> selected =
        stored ? std::optional(EntryAt(state, *stored)) : std::nullopt;
    if (auto changed = ChangeDrawByHand(state, selected, arguments.drawNumber, arguments.winningNumber);
        !changed) {
        return std::unexpected(std::move(changed.error()));
    }
    return {};
}

// The history as the store reads it; a history that cannot be read whole
// fails with the reason.
std::expected<std::shared_ptr<const HistorySnapshot>, std::string> ReadHistory(const HistorySource& source)
{
    HistoryStore store(source.Path(), source.GameOf());
    auto history = store.Snapshot();
    if (const auto& failure = history->LoadError()) {
        return Failure(failure->bytes);
    }
    return history;
}

CommandResult ListDraws(const DatabaseArguments& arguments)
{
    const auto history = ReadHistory(arguments.history);
    if (!history) {
        return std::unexpected(history.error());
    }
    return DrawListText((*history)->Draws(), arguments.details ? &(*history)->Details() : nullptr);
}

CommandResult EditDraw(DrawEdit edit, const DatabaseArguments& arguments)
{
    HistoryStore store(arguments.history.Path(), arguments.history.GameOf());
    const auto written =
        store.Write([&](HistoryState& state) { return EditHistory(state, edit, arguments); });
    if (!written) {
        return Failure(written.error().bytes);
    }
    return std::string();
}

// The stores `db update` brings up to date: the one --game or --file names;
// without either, ナンバーズ4's and ナンバーズ3's as the windows take them.
std::vector<std::unique_ptr<HistoryStore>> UpdatedStores(const HistorySource& history)
{
    std::vector<std::unique_ptr<HistoryStore>> stores;
    if (history.requested || !history.path.empty()) {
        stores.push_back(std::make_unique<HistoryStore>(history.Path(), history.GameOf()));
        return stores;
    }
    for (const Game game : {Game::Numbers4, Game::Numbers3}) {
        stores.push_back(std::make_unique<HistoryStore>(DefaultDatabasePath(game), game));
    }
    return stores;
}

// Each draw added, "7123 9822", a line each.
std::string AddedDrawsText(HistoryStore& store, const UpdateReport& report)
{
    std::string text;
    const auto history = store.Snapshot();
    for (const std::int32_t draw : report.added) {
        const auto index = history->IndexOf(draw);
        text += std::to_string(draw) + " " +
                (index ? ToUtf8(history->Draws().m_winningNumbers[*index]) : std::string()) + "\n";
    }
    return text;
}

// "自動更新" of the management dialog: what it did, then the draws added. An
// update that did not run to its end fails with that description; the draws
// added before it are kept all the same, as the dialog does. An update
// without a usable address is refused before the files are touched, as it
// could add nothing.
CommandResult UpdateDatabase(const DatabaseArguments& arguments, const SettingsStore& settings)
{
    UpdateRequest request;
    request.options = OptionsFor(arguments.source, settings);
    if (const auto usable = CheckSourceAddress(request.options); !usable) {
        return DownloadFailure(usable.error());
    }
    const std::vector<std::unique_ptr<HistoryStore>> stores = UpdatedStores(arguments.history);
    std::vector<HistoryStore*> games;
    for (const auto& store : stores) {
        games.push_back(store.get());
    }
    const std::vector<HistoryStore*> updated =
        StoresToUpdate(request.options.source, arguments.history.GameOf(), games);
    const std::vector<UpdateReport> reports = UpdateHistories(updated, request);
    const UpdateMessage message = UpdateMessageFor(reports, ExecutableFolder());
    if (message.warning) {
        return std::unexpected(message.text.bytes);
    }
    std::string text = message.text.bytes + "\n";
    for (std::size_t k = 0; k < reports.size(); ++k) {
        if (reports.size() > 1 && !reports[k].added.empty()) {
            text += "【" + GameName(reports[k].game).bytes + "】\n";
        }
        text += AddedDrawsText(*updated[k], reports[k]);
    }
    return text;
}

// The history file named, or the one that comes with the program.
std::expected<std::string, std::string> ImportSource(const DatabaseArguments& arguments)
{
    if (!arguments.bundled) {
        return arguments.historyFile;
    }
    const auto bundled = FindBundledHistory(ExecutableFolder(), arguments.history.GameOf());
    if (!bundled) {
        return Failure(Sjis("同梱の履歴が見つかりません。"));
    }
    return bundled->string();
}

// "インポート...": the summary on standard output; a source that is no
// history, or holds no readable row, leaves the database untouched.
CommandResult ImportHistoryFile(const DatabaseArguments& arguments)
{
    const auto source = ImportSource(arguments);
    if (!source) {
        return std::unexpected(source.error());
    }
    const auto bytes = ReadHistorySource(*source);
    if (!bytes) {
        return FailureWithDetail(bytes.error().message, bytes.error().detail);
    }
    HistoryStore store(arguments.history.Path(), arguments.history.GameOf());
    auto report = ImportHistory(store, *bytes);
    if (!report) {
        return Failure(report.error().bytes);
    }
    return ToUtf8(ImportSummaryText(*report));
}

CommandResult ExportHistoryFile(const DatabaseArguments& arguments)
{
    const auto history = ReadHistory(arguments.history);
    if (!history) {
        return std::unexpected(history.error());
    }
    if (const auto exported = ExportHistory(**history, arguments.historyFile); !exported) {
        return Failure(exported.error().bytes);
    }
    return std::string();
}

CLI::App& AddHistoryTransfer(CLI::App& db, CommandRun& run, bool imports,
                             const std::shared_ptr<DatabaseArguments>& arguments)
{
    CLI::App& command = *db.add_subcommand(imports ? "import" : "export",
                                           imports ? "履歴ファイル（CSVかタブ区切り）の回を追加します"
                                                   : "すべての回を日付と賞金とともにCSVで書き出します")
                             ->group(kActions);
    command.fallthrough();
    CLI::Option* file = command.add_option("FILE", arguments->historyFile,
                                           imports ? "履歴ファイル、またはその http:// か https:// のアドレス"
                                                   : "履歴ファイル");
    if (imports) {
        AddFlag(command, "--bundled", arguments->bundled, "プログラムに付いている、すべての回の履歴")
            ->excludes(file);
        command.parse_complete_callback([file, arguments] {
            if (file->count() == 0 && !arguments->bundled) {
                throw CLI::RequiredError("FILE か --bundled を指定してください。",
                                         CLI::ExitCodes::RequiredError);
            }
        });
    } else {
        file->required();
    }
    RunsWhenChosen(command, run, [imports, arguments](const SettingsStore&) {
        return imports ? ImportHistoryFile(*arguments) : ExportHistoryFile(*arguments);
    });
    return command;
}

CLI::App& AddDrawEdit(CLI::App& db, CommandRun& run, DrawEdit edit,
                      const std::shared_ptr<DatabaseArguments>& arguments)
{
    const bool adds = edit == DrawEdit::Add;
    CLI::App& command =
        *db.add_subcommand(adds ? "add" : "change", adds ? "回を追加します（「追加」と同じ）"
                                                         : "保存された回を変更します（「変更」と同じ）")
             ->group(kActions);
    command.fallthrough();
    command.add_option("DRAW", arguments->drawNumber, "開催回")->required()->transform(SjisArgument());
    command.add_option("WINNING", arguments->winningNumber, "当選数字")
        ->required()
        ->transform(SjisArgument());
    RunsWhenChosen(command, run,
                   [edit, arguments](const SettingsStore&) { return EditDraw(edit, *arguments); });
    return command;
}

void AddDatabase(CLI::App& app, CommandRun& run)
{
    auto arguments = std::make_shared<DatabaseArguments>();
    CLI::App& db = *app.add_subcommand("db", "結果データベースの回を表示・追加・変更・更新します")
                        ->group(kDatabaseCommands);
    db.require_subcommand(1);
    AddHistorySource(db, arguments->history, "--file", "データベースのファイル");
    const std::vector<CLI::Option*> sources = AddSourceOptions(db, arguments->source, "（update だけ）");

    CLI::App& list = *db.add_subcommand("list", "すべての回と当選数字を古い順に表示します")->group(kActions);
    list.fallthrough();
    AddFlag(list, "--details", arguments->details, "回ごとの日付と1口あたりの賞金も。わからないところは -");
    RunsWhenChosen(list, run, [arguments](const SettingsStore&) { return ListDraws(*arguments); });
    CLI::App& add = AddDrawEdit(db, run, DrawEdit::Add, arguments);
    CLI::App& change = AddDrawEdit(db, run, DrawEdit::Change, arguments);
    CLI::App& update =
        *db.add_subcommand("update",
                           "公開されていてデータベースにない回をすべて追加します（「自動更新」と同じ）")
             ->group(kActions);
    update.fallthrough();
    RunsWhenChosen(update, run, [arguments](const SettingsStore& settings) {
        return UpdateDatabase(*arguments, settings);
    });
    CLI::App& import = AddHistoryTransfer(db, run, true, arguments);
    CLI::App& exportCommand = AddHistoryTransfer(db, run, false, arguments);
    for (CLI::App* withoutSource : {&list, &add, &change, &import, &exportCommand}) {
        for (CLI::Option* source : sources) {
            withoutSource->excludes(source);
        }
    }
}

struct DownloadArguments {
    std::string drawNumber;
    bool full = false; // the game's prizes too
    SourceArguments source;
    std::optional<Game> game;
};

// The main view's download, with its checks of the draw number.
CommandResult Download(const DownloadArguments& arguments, const SettingsStore& settings)
{
    if (arguments.drawNumber.empty()) {
        return Failure(Sjis("開催回を入力してください。"));
    }
    if (!IsDrawNumber(ReadLeadingInteger(arguments.drawNumber))) {
        return Failure(Sjis("入力された値は正しくありません。"));
    }
    DrawResult result;
    const ResultVariant variant = arguments.full ? ResultVariant::Full : ResultVariant::WinningNumber;
    DownloadOptions options = OptionsFor(arguments.source, settings);
    options.game = arguments.game.value_or(Game::Numbers4);
    if (const auto downloaded = DownloadResult(arguments.drawNumber, variant, options, result); !downloaded) {
        return DownloadFailure(downloaded.error());
    }
    std::string text = ToUtf8(result.winningNumber) + "\n";
    if (arguments.full) {
        for (std::size_t k = 0; k < CategoryCount(options.game); ++k) {
            text += CategoryName(kPrizeCategories[k]).bytes + " " + ToUtf8(result.prizes[k]) + "\n";
        }
    }
    return text;
}

void AddDownload(CLI::App& app, CommandRun& run)
{
    auto arguments = std::make_shared<DownloadArguments>();
    CLI::App& command =
        *app.add_subcommand("download", "回の当選数字を結果ファイルか月別ページから取得します")
             ->group(kDatabaseCommands);
    command.add_option("DRAW", arguments->drawNumber, "開催回")->required()->transform(SjisArgument());
    AddSourceOptions(command, arguments->source, "");
    AddFlag(command, "--full", arguments->full,
            "1口あたりの賞金も（ナンバーズ4は4つ、ナンバーズ3はミニを入れて5つ）");
    AddGameOption(command, arguments->game,
                  "ゲーム: 4 はナンバーズ4、3 はナンバーズ3（結果ファイルだけ）。指定しないときは4");
    RunsWhenChosen(command, run,
                   [arguments](const SettingsStore& settings) { return Download(*arguments, settings); });
}

} // namespace

void AddDatabaseSubcommands(CLI::App& app, CommandRun& run)
{
    AddDatabase(app, run);
    AddDownload(app, run);
}

} // namespace kestrun
