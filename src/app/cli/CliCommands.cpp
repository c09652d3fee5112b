#include "app/cli/CliCommands.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <functional>
#include <system_error>
#include <utility>

#include "analysis/AnalysisExport.h"
#include "analysis/DigitStatistics.h"
#include "core/DecimalText.h"
#include "core/LineText.h"
#include "core/RandomGenerator.h"
#include "core/text/Format.h"
#include "core/text/Sjis.h"
#include "database/AutomaticUpdate.h"
#include "database/NumbersDataBase.h"
#include "database/ResultDownload.h"
#include "document/DocumentFile.h"
#include "document/TextReports.h"
#include "prediction/NumberPrediction.h"
#include "prediction/PatternPrediction.h"
#include "prediction/PredictionExtraction.h"
#include "printing/MarkSheetLayout.h"

namespace kestrun {

namespace {

// Terminals and scripts read UTF-8. A text with no UTF-8 form (bytes of a
// damaged file) goes out as it is rather than being lost.
std::string ToUtf8(std::string_view sjis)
{
    auto utf8 = SjisToUtf8(sjis);
    return utf8 ? std::move(*utf8) : std::string(sjis);
}

// The list and result texts keep CR LF in the plan; only CR LF pairs hold a
// CR, as no Shift-JIS trail byte is 0x0D.
std::string WithLfLineEnds(std::string text)
{
    std::erase(text, '\r');
    return text;
}

// Terminals take LF line ends, also in the messages of several lines.
std::unexpected<std::string> Failure(std::string_view sjisMessage)
{
    return std::unexpected(WithLfLineEnds(ToUtf8(sjisMessage)));
}

// The status text the window would show when the command has ended.
CommandResult Status(std::string_view sjisStatus)
{
    return ToUtf8(sjisStatus) + "\n";
}

std::uint32_t SeedOf(const std::optional<std::uint32_t>& seed)
{
    return seed ? *seed : SeedFromClock();
}

enum class MissingPlan { Fails, StartsNew };

std::expected<CKestrunDoc, std::string> LoadPlan(const std::string& path, const PrintSettingsSource& settings,
                                                 MissingPlan missing)
{
    CKestrunDoc doc;
    std::error_code error;
    if (missing == MissingPlan::StartsNew && !std::filesystem::exists(path, error) && !error) {
        doc.OnNewDocument(settings);
        return doc;
    }
    if (const auto opened = OpenDocument(doc, path, settings); !opened) {
        return Failure(opened.error().message.bytes);
    }
    return doc;
}

std::expected<void, std::string> SavePlan(CKestrunDoc& doc, const std::string& path)
{
    if (const auto saved = SaveDocument(doc, path); !saved) {
        return Failure(saved.error().message.bytes);
    }
    return {};
}

// One command's change to the plan: what to print, or the message that stops
// the command before anything is saved.
using PlanChange = std::function<CommandResult(CKestrunDoc&)>;

CommandResult ChangePlan(const std::string& path, const PrintSettingsSource& settings, MissingPlan missing,
                         const PlanChange& change)
{
    auto doc = LoadPlan(path, settings, missing);
    if (!doc) {
        return std::unexpected(doc.error());
    }
    auto printed = change(*doc);
    if (!printed) {
        return printed;
    }
    if (const auto saved = SavePlan(*doc, path); !saved) {
        return std::unexpected(saved.error());
    }
    return printed;
}

CommandResult CreatePatternsIn(CKestrunDoc& doc, const CreatePatternsCommand& command)
{
    const auto input = PrepareCreation(doc, command.request);
    if (!input) {
        return Failure(input.error().message.bytes);
    }
    // One run of the command line has no program-lifetime total to add to:
    // add mode adds to the count before reduction the plan kept instead.
    int runningTotal = doc.m_countBeforeReduction;
    RandomGenerator random(SeedOf(command.seed));
    RunningFlag running{0}; // there is no stop button here
    const CreationOutcome outcome =
        CreatePatterns(*input, {doc.m_patternPool, doc.m_lines}, runningTotal, random, running, [](int) {});
    if (outcome == CreationOutcome::Completed) {
        ShowCreatedLines(doc, runningTotal);
    }
    return Status(Sjis("パターン作成終了"));
}

CommandResult ExtractLinesIn(CKestrunDoc& doc, const ExtractLinesCommand& command)
{
    const auto count = CheckExtractionCount(doc.m_lines.Size(), command.count);
    if (!count) {
        return Failure(count.error().message.bytes);
    }
    RandomGenerator random(SeedOf(command.seed));
    if (command.axis) {
        // The axis digits must have been ticked in the grid of the last creation.
        const auto axis = CheckAxisTexts(*command.axis, doc.m_digitGrid);
        if (!axis) {
            return Failure(axis.error().message.bytes);
        }
        doc.m_lines = ExtractAroundAxis(doc.m_lines, *count, *axis, random);
    } else {
        doc.m_lines = ExtractLines(doc.m_lines, *count, random);
    }
    ShowExtractedLines(doc);
    return Status(Format(Sjis("%d口抽出完了").c_str(), doc.m_countAfterReduction));
}

CommandResult DeleteLineIn(CKestrunDoc& doc, const DeleteLineCommand& command)
{
    if (const auto deleted = DeleteLine(doc, command.lineNumber); !deleted) {
        return Failure(deleted.error().message.bytes);
    }
    return Status(Format(Sjis("%d番を削除しました").c_str(), command.lineNumber));
}

CommandResult JudgeLinesIn(CKestrunDoc& doc, const JudgePlanCommand& command)
{
    // The window checks each prize as it is typed, so a refused prize stops
    // the command before judging does.
    for (std::size_t k = 0; k < kPrizeCategories.size(); ++k) {
        if (command.prizes[k] && !IsValidPrizeText(*command.prizes[k], kPrizeCategories[k])) {
            return Failure(Sjis("入力された数値は正しくありません。"));
        }
    }
    const PerCategory<std::string*> prizeFields = PrizeFields(doc);
    for (std::size_t k = 0; k < kPrizeCategories.size(); ++k) {
        if (command.prizes[k]) {
            *prizeFields[k] = *command.prizes[k];
        }
    }
    const std::string drawNumber = command.drawNumber.value_or(doc.m_drawNumber);
    if (const auto prepared = PrepareJudging(doc, command.winningNumber, drawNumber); !prepared) {
        return Failure(prepared.error().message.bytes);
    }
    ShowJudgement(doc, JudgeLines(doc.m_lines, doc.m_playType, doc.m_winningNumber));
    return Status(Sjis("結果判定終了"));
}

std::string ShowText(const CKestrunDoc& doc)
{
    const auto number = [](std::int32_t value) { return std::to_string(value); };
    const std::pair<std::string_view, std::string> fields[] = {
        {"m_drawNumber", ToUtf8(doc.m_drawNumber)},
        {"m_digitGrid", GridText(doc.m_digitGrid)},
        {"m_playType", number(static_cast<std::int32_t>(doc.m_playType))},
        {"m_kReductionBox", number(doc.m_kReductionBox)},
        {"m_kReductionSet", number(doc.m_kReductionSet)},
        {"m_excludeAll", number(doc.m_excludeAll)},
        {"m_excludeTriple", number(doc.m_excludeTriple)},
        {"m_excludeDoubleDouble", number(doc.m_excludeDoubleDouble)},
        {"m_excludeDouble", number(doc.m_excludeDouble)},
        {"m_excludeSingle", number(doc.m_excludeSingle)},
        {"m_countBeforeReduction", number(doc.m_countBeforeReduction)},
        {"m_countAfterReduction", number(doc.m_countAfterReduction)},
        {"m_winningNumber", ToUtf8(doc.m_winningNumber)},
        {"m_straightPrize", ToUtf8(doc.m_straightPrize)},
        {"m_boxPrize", ToUtf8(doc.m_boxPrize)},
        {"m_setStraightPrize", ToUtf8(doc.m_setStraightPrize)},
        {"m_setBoxPrize", ToUtf8(doc.m_setBoxPrize)},
        {"m_straightWins", number(doc.m_straightWins)},
        {"m_boxWins", number(doc.m_boxWins)},
        {"m_setStraightWins", number(doc.m_setStraightWins)},
        {"m_setBoxWins", number(doc.m_setBoxWins)},
        {"m_straightAmount", ToUtf8(doc.m_straightAmount)},
        {"m_boxAmount", ToUtf8(doc.m_boxAmount)},
        {"m_setStraightAmount", ToUtf8(doc.m_setStraightAmount)},
        {"m_setBoxAmount", ToUtf8(doc.m_setBoxAmount)},
        {"m_totalAmount", ToUtf8(doc.m_totalAmount)},
        {"m_printOffsetX", number(doc.m_printOffsetX)},
        {"m_printOffsetY", number(doc.m_printOffsetY)},
        {"m_positionPitchAdjust", number(doc.m_positionPitchAdjust)},
        {"m_digitPitchAdjust", number(doc.m_digitPitchAdjust)},
        {"m_sheetOrientation", number(doc.m_sheetOrientation)},
        {"m_printMultiple", number(doc.m_printMultiple)},
        {"m_printContinuation", number(doc.m_printContinuation)},
        {"m_multipleCount", number(doc.m_multipleCount)},
        {"m_continuationCount", number(doc.m_continuationCount)},
        {"m_printIndex", number(doc.m_printIndex)},
    };
    std::string text;
    for (const auto& [name, value] : fields) {
        text.append(name).append(": ").append(value).append("\n");
    }
    text += "m_linesText:\n" + WithLfLineEnds(ToUtf8(doc.m_linesText));
    text += "m_resultText:\n" + WithLfLineEnds(ToUtf8(doc.m_resultText));
    return text;
}

// A database file that is missing or without bytes is what the first use
// finds. The management dialog warns of the failed read and goes
// on with the empty database; a script is better served by no warning.
std::expected<CNumbersDataBase, std::string> LoadDatabaseFile(const std::string& path)
{
    std::error_code error;
    const auto size = std::filesystem::file_size(path, error);
    const bool noBytesYet = error || size == 0;
    CNumbersDataBase database;
    const auto loaded = database.LoadDatabase(path);
    if (!loaded && !(noBytesYet && loaded.error().code == DatabaseErrorCode::ReadFailed)) {
        return Failure(loaded.error().message.bytes);
    }
    return database;
}

std::string DrawListText(const CNumbersDataBase& database)
{
    std::string text;
    const std::size_t count = std::min(database.m_drawNumbers.size(), database.m_winningNumbers.size());
    for (std::size_t i = 0; i < count; ++i) {
        text += ToUtf8(database.m_drawNumbers[i]) + " " + ToUtf8(database.m_winningNumbers[i]) + "\n";
    }
    return text;
}

// Another stored draw, after the one at index, with the same draw-number text.
bool HasLaterDuplicate(const CNumbersDataBase& database, std::size_t index)
{
    const auto& draws = database.m_drawNumbers;
    return std::find(draws.begin() + static_cast<std::ptrdiff_t>(index) + 1, draws.end(), draws[index]) != draws.end();
}

// The add and change buttons of the management dialog, with its checks in
// its order. The draw to change is the first with the given draw number.
std::expected<void, std::string> EditDatabase(CNumbersDataBase& database, const DatabaseCommand& command)
{
    const std::optional<std::size_t> stored = database.FindDraw(command.drawNumber);
    if (command.action == DatabaseAction::Change && !stored) {
        return Failure(Sjis("更新するデータを選択してください。"));
    }
    if (!IsValidWinningNumber(command.winningNumber)) {
        return Failure(Sjis("数字が正しく入力されていません。"));
    }
    if (command.action == DatabaseAction::Add) {
        if (stored) {
            return Failure(Sjis("開催回が重複しています。"));
        }
        database.InsertDraw(command.drawNumber, command.winningNumber);
    } else {
        if (HasLaterDuplicate(database, *stored)) {
            return Failure(Sjis("開催回が重複しています。"));
        }
        database.ReplaceDraw(*stored, command.drawNumber, command.winningNumber);
    }
    return {};
}

DownloadOptions OptionsFor(const std::string& server)
{
    DownloadOptions options;
    options.server = server;
    return options;
}

// The job's own description where it gives one, else the window's failure
// text.
std::unexpected<std::string> DownloadFailure(const DownloadError& error)
{
    return Failure(error.message.bytes.empty() ? Sjis("ダウンロードに失敗しました。") : error.message.bytes);
}

// "自動更新" of the management dialog: "更新完了。" and the draws added. An
// update ended by an error the job describes fails with that description;
// the draws added before it are saved all the same, as the dialog does.
CommandResult UpdateDatabase(CNumbersDataBase& database, const DatabaseCommand& command)
{
    const DownloadOptions options = OptionsFor(command.server);
    const AutomaticUpdateReport report = RunAutomaticUpdate(
        database, command.databasePath,
        [&options](const std::string& drawNumber) { return DownloadWinningNumber(drawNumber, options); });
    if (!report.saved) {
        return Failure(report.saved.error().message.bytes);
    }
    if (!report.endedBy.message.bytes.empty()) {
        return Failure(report.endedBy.message.bytes);
    }
    std::string text = ToUtf8(Sjis("更新完了。")) + "\n";
    for (const AddedDraw& added : report.added) {
        text += ToUtf8(added.drawNumber) + " " + ToUtf8(added.winningNumber) + "\n";
    }
    return text;
}

constexpr std::string_view kPrizeLabels[] = {"ストレート", "ボックス", "セットストレート", "セットボックス"};
static_assert(std::size(kPrizeLabels) == kPrizeCategories.size());

// The main view's download, with its checks of the draw number.
CommandResult Run(const DownloadCommand& command, const PrintSettingsSource&)
{
    if (command.drawNumber.empty()) {
        return Failure(Sjis("開催回を入力してください。"));
    }
    if (ReadLeadingInteger(command.drawNumber) <= 0) {
        return Failure(Sjis("入力された値は正しくありません。"));
    }
    DrawResult result;
    const ResultVariant variant = command.full ? ResultVariant::Full : ResultVariant::WinningNumber;
    if (const auto downloaded = DownloadResult(command.drawNumber, variant, OptionsFor(command.server), result);
        !downloaded) {
        return DownloadFailure(downloaded.error());
    }
    std::string text = ToUtf8(result.winningNumber) + "\n";
    if (command.full) {
        for (std::size_t k = 0; k < result.prizes.size(); ++k) {
            text += std::string(kPrizeLabels[k]) + " " + ToUtf8(result.prizes[k]) + "\n";
        }
    }
    return text;
}

CommandResult Run(const NewPlanCommand& command, const PrintSettingsSource& settings)
{
    CKestrunDoc doc;
    doc.OnNewDocument(settings);
    if (const auto saved = SavePlan(doc, command.planPath); !saved) {
        return std::unexpected(saved.error());
    }
    return std::string();
}

CommandResult Run(const CreatePatternsCommand& command, const PrintSettingsSource& settings)
{
    return ChangePlan(command.planPath, settings, MissingPlan::StartsNew,
                      [&](CKestrunDoc& doc) { return CreatePatternsIn(doc, command); });
}

CommandResult Run(const ExtractLinesCommand& command, const PrintSettingsSource& settings)
{
    return ChangePlan(command.planPath, settings, MissingPlan::Fails,
                      [&](CKestrunDoc& doc) { return ExtractLinesIn(doc, command); });
}

CommandResult Run(const DeleteLineCommand& command, const PrintSettingsSource& settings)
{
    return ChangePlan(command.planPath, settings, MissingPlan::Fails,
                      [&](CKestrunDoc& doc) { return DeleteLineIn(doc, command); });
}

CommandResult Run(const JudgePlanCommand& command, const PrintSettingsSource& settings)
{
    return ChangePlan(command.planPath, settings, MissingPlan::Fails,
                      [&](CKestrunDoc& doc) { return JudgeLinesIn(doc, command); });
}

CommandResult Run(const ShowPlanCommand& command, const PrintSettingsSource& settings)
{
    const auto doc = LoadPlan(command.planPath, settings, MissingPlan::Fails);
    if (!doc) {
        return std::unexpected(doc.error());
    }
    return ShowText(*doc);
}

CommandResult Run(const WriteReportCommand& command, const PrintSettingsSource& settings)
{
    const auto doc = LoadPlan(command.planPath, settings, MissingPlan::Fails);
    if (!doc) {
        return std::unexpected(doc.error());
    }
    const ReportPieces pieces = command.kind == ReportKind::PurchaseList
                                    ? BuildPurchaseList(doc->m_drawNumber, doc->m_lines)
                                    : BuildResultReport(ResultFieldsOf(*doc), doc->m_lines, doc->m_hitKinds);
    if (const auto written = WriteReport(command.outputPath, pieces); !written) {
        return Failure(written.error().message.bytes);
    }
    return std::string();
}

CommandResult Run(const DatabaseCommand& command, const PrintSettingsSource&)
{
    // Refused before the file is touched: an update without a usable server
    // could add nothing.
    if (command.action == DatabaseAction::Update) {
        if (const auto server = ServerBaseAddress(command.server); !server) {
            return DownloadFailure(server.error());
        }
    }
    auto database = LoadDatabaseFile(command.databasePath);
    if (!database) {
        return std::unexpected(database.error());
    }
    if (command.action == DatabaseAction::List) {
        return DrawListText(*database);
    }
    if (command.action == DatabaseAction::Update) {
        return UpdateDatabase(*database, command);
    }
    if (const auto edited = EditDatabase(*database, command); !edited) {
        return std::unexpected(edited.error());
    }
    if (const auto saved = database->SaveDatabase(command.databasePath); !saved) {
        return Failure(saved.error().message.bytes);
    }
    return std::string();
}

// The analysis window's "分析": the statistics of the draws from the start
// draw on, in the database's own members, where the predictions take them.
std::expected<CNumbersDataBase, std::string> AnalyseDatabase(const AnalysisSource& source)
{
    auto database = LoadDatabaseFile(source.databasePath);
    if (!database) {
        return std::unexpected(database.error());
    }
    ResetDigitStatistics(*database);
    const auto startIndex = FindStartIndex(*database, source.startDrawNumber);
    if (!startIndex) {
        return Failure(startIndex.error().message.bytes);
    }
    ComputeDigitStatistics(*database, *startIndex, [](int) {});
    return database;
}

// The titles of columns 0 to 15 of the four position lists, the digit's
// naming the position; column 16 only repeats the digit.
using StatisticsTitles = std::array<std::string_view, kTransitionBest3Column + 1>;
const StatisticsTitles kStatisticsTitles = {
    "",         "出現回数",     "出現率(%)",      "周期",         "連続回数",     "連続率(%)",
    "オール（回）", "オール率(%)",  "トリプル（回）", "トリプル率(%)", "ダブル（回）", "ダブル率(%)",
    "シングル（回）", "シングル率(%)", "最後に出現した開催回", "移行数字ベスト3"};
constexpr std::string_view kDigitTitles[] = {"数字（千）", "数字（百）", "数字（十）", "数字（一）"};
static_assert(std::size(kDigitTitles) == kPositionCount);

std::string TabSeparated(const auto& utf8Cells)
{
    std::string line;
    for (const std::string_view cell : utf8Cells) {
        line.append(cell).append("\t");
    }
    line.back() = '\n';
    return line;
}

// The four position lists as the analysis window first shows them: a title
// line and the rows of digits 0 to 9, the cells separated by tabs.
std::string PositionListsText(const PositionListRows& lists)
{
    std::string text;
    for (std::size_t position = 0; position < lists.size(); ++position) {
        StatisticsTitles titles = kStatisticsTitles;
        titles[kDigitColumn] = kDigitTitles[position];
        text += (position == 0 ? "" : "\n") + TabSeparated(titles);
        for (const StatisticsRow& row : lists[position]) {
            std::vector<std::string> cells;
            for (std::size_t column = 0; column < titles.size(); ++column) {
                cells.push_back(ToUtf8(row[column]));
            }
            text += TabSeparated(cells);
        }
    }
    return text;
}

CommandResult Run(const AnalyzeCommand& command, const PrintSettingsSource&)
{
    const auto database = AnalyseDatabase(command.source);
    if (!database) {
        return std::unexpected(database.error());
    }
    const PositionListRows lists = StatisticsListsOf(*database);
    const std::pair<const std::optional<std::string>&, std::string> exports[] = {
        {command.textReportPath, BuildAnalysisTextReport(command.source.startDrawNumber, lists)},
        {command.csvPath, BuildAnalysisCsv(lists)},
    };
    for (const auto& [path, content] : exports) {
        if (path) {
            if (const auto written = WriteAnalysisExport(*path, content); !written) {
                return Failure(written.error().message.bytes);
            }
        }
    }
    return PositionListsText(lists);
}

// The result list of the number prediction dialog: a title line and the
// rows of digits 0 to 9 with the marks of the picks per position.
std::string PickTableText(const PickTable& table)
{
    std::string text = "数字\t千の位\t百の位\t十の位\t一の位\n";
    for (std::size_t digit = 0; digit < table.size(); ++digit) {
        text += std::to_string(digit);
        for (const std::string& mark : table[digit]) {
            text += "\t" + ToUtf8(mark);
        }
        text += "\n";
    }
    return text;
}

// The axis texts the main view would take: one per position, thousands
// first, empty where the position has no pick.
std::string AxisLine(const AxisTexts& texts)
{
    std::string line = "軸数字：";
    for (std::size_t position = 0; position < texts.size(); ++position) {
        line += (position == 0 ? "" : ",") + texts[position];
    }
    return line + "\n";
}

std::string LinesText(const PatternList& lines)
{
    return WithLfLineEnds(ToUtf8(ListText(lines)));
}

// The "リセット" of the pattern area: no lines, no texts, no judging result,
// an empty grid, no options, straight, and counts of 0. The draw number stays.
// What a prediction job starts from once its dialog's checks have passed.
struct PreparedPrediction {
    CNumbersDataBase database;
    PredictionStart start;
};

// The prediction dialogs take the statistics of the last analysis: the
// analysis first, then the dialog's checks.
std::expected<PreparedPrediction, std::string> PreparePrediction(const AnalysisSource& source, const auto& check)
{
    auto database = AnalyseDatabase(source);
    if (!database) {
        return std::unexpected(database.error());
    }
    auto start = check(*database);
    if (!start) {
        return Failure(start.error().message.bytes);
    }
    return PreparedPrediction{std::move(*database), std::move(*start)};
}

std::expected<CellPicks, std::string> PredictCells(const PredictNumbersCommand& command)
{
    const PredictionRequest& request = command.request;
    const auto prepared = PreparePrediction(request.source, [&](const CNumbersDataBase& database) {
        return CheckNumberPredictionStart(database, request.targetDrawNumber, command.pickCounts, request.options);
    });
    if (!prepared) {
        return std::unexpected(prepared.error());
    }
    RandomGenerator random(SeedOf(request.seed));
    return PredictNumbers(prepared->database, {request.options, command.pickCounts, prepared->start}, random,
                          [](int) {});
}

std::expected<PatternList, std::string> PredictLines(const PredictPatternsCommand& command, PlayType playType)
{
    const PredictionRequest& request = command.request;
    const auto prepared = PreparePrediction(request.source, [&](const CNumbersDataBase& database) {
        return CheckPatternPredictionStart(database, request.targetDrawNumber, command.patternCount, request.options);
    });
    if (!prepared) {
        return std::unexpected(prepared.error());
    }
    RandomGenerator random(SeedOf(request.seed));
    RunningFlag running{0}; // there is no stop button here
    return PredictPatterns(prepared->database, {request.options, command.patternCount, prepared->start, playType},
                           random, running, [](int) {});
}

// "予想を適用して終了" of the number prediction dialog: a pattern reset, the
// target draw, and exactly the picked digits ticked. The axis texts belong
// to the main view; they are printed instead.
CommandResult Run(const PredictNumbersCommand& command, const PrintSettingsSource& settings)
{
    const auto picks = PredictCells(command);
    if (!picks) {
        return std::unexpected(picks.error());
    }
    const std::string table = PickTableText(PickTableOf(*picks));
    if (!command.request.applyPlanPath) {
        return table;
    }
    return ChangePlan(*command.request.applyPlanPath, settings, MissingPlan::StartsNew,
                      [&](CKestrunDoc& doc) -> CommandResult {
                          ResetPattern(doc);
                          doc.m_drawNumber = command.request.targetDrawNumber;
                          doc.m_digitGrid = GridOfPicks(*picks);
                          return table + AxisLine(AxisTextsOfPicks(*picks));
                      });
}

// "予想を適用して終了" of the pattern prediction dialog: a pattern reset, the
// target draw, the predicted lines with the play type handed in, and both
// counts the number of lines.
CommandResult Run(const PredictPatternsCommand& command, const PrintSettingsSource& settings)
{
    if (!command.request.applyPlanPath) {
        const auto lines = PredictLines(command, command.playType.value_or(PlayType::Straight));
        if (!lines) {
            return std::unexpected(lines.error());
        }
        return LinesText(*lines);
    }
    return ChangePlan(*command.request.applyPlanPath, settings, MissingPlan::StartsNew,
                      [&](CKestrunDoc& doc) -> CommandResult {
                          const PlayType handedIn = command.playType.value_or(doc.m_playType);
                          auto lines = PredictLines(command, handedIn);
                          if (!lines) {
                              return std::unexpected(lines.error());
                          }
                          ResetPattern(doc);
                          doc.m_drawNumber = command.request.targetDrawNumber;
                          doc.m_lines = std::move(*lines);
                          doc.m_playType = handedIn;
                          ShowCreatedLines(doc, static_cast<int>(doc.m_lines.Size()));
                          return LinesText(doc.m_lines);
                      });
}

// "抽出" and then "適用して終了" of the extraction-by-prediction dialog, with
// the plan's lines and play type.
CommandResult ExtractByPredictionIn(CKestrunDoc& doc, const PredictExtractCommand& command)
{
    const auto prepared = PreparePrediction(command.source, [&](const CNumbersDataBase& database) {
        return CheckPredictionExtractionStart(database, command.targetDrawNumber, command.count, doc.m_lines.Size());
    });
    if (!prepared) {
        return std::unexpected(prepared.error());
    }
    doc.m_lines = ExtractByPrediction(prepared->database, doc.m_lines, static_cast<std::size_t>(command.count),
                                      prepared->start, doc.m_playType, [](int) {});
    doc.m_drawNumber = command.targetDrawNumber;
    // New lines: the judging result of the old ones is cleared with them.
    ShowExtractedLines(doc);
    return LinesText(doc.m_lines);
}

CommandResult Run(const PredictExtractCommand& command, const PrintSettingsSource& settings)
{
    return ChangePlan(command.planPath, settings, MissingPlan::Fails,
                      [&](CKestrunDoc& doc) { return ExtractByPredictionIn(doc, command); });
}

std::string MarkSheetText(const IndexFont& font, const std::vector<MarkSheetPage>& pages)
{
    std::string text = Format("font %s %d %d\n", font.face.c_str(), font.height, font.escapement);
    for (const MarkSheetPage& page : pages) {
        text += Format("page %d\n", page.number);
        for (const MarkRect& mark : page.marks) {
            text += Format("mark %d %d %d %d\n", mark.left, mark.top, mark.right, mark.bottom);
        }
        for (const IndexText& index : page.index) {
            text += Format("text %d %d %s\n", index.x, index.y, ToUtf8(index.text).c_str());
        }
    }
    return text;
}

// "マークシート印刷" without the printer: what each chosen page would carry.
// The window's command is disabled without lines, and its print dialog takes
// only pages that exist.
CommandResult Run(const MarkSheetCommand& command, const PrintSettingsSource& settings)
{
    const auto doc = LoadPlan(command.planPath, settings, MissingPlan::Fails);
    if (!doc) {
        return std::unexpected(doc.error());
    }
    const int pageCount = MarkSheetPageCount(doc->m_lines.Size());
    if (pageCount == 0) {
        return std::unexpected(std::string("the plan has no lines to print"));
    }
    const PageRange pages = command.pages.value_or(PageRange{1, pageCount});
    if (pages.to > pageCount) {
        return std::unexpected(Format("--pages goes beyond page %d, the plan's last", pageCount));
    }
    const auto layouts = LayoutMarkSheets(*doc, pages.from, pages.to);
    if (!layouts) {
        return Failure(layouts.error().message.bytes);
    }
    return MarkSheetText(MarkSheetIndexFont(*doc), *layouts);
}

} // namespace

CommandResult RunCommand(const CliCommand& command, const PrintSettingsSource& settings)
{
    return std::visit([&](const auto& chosen) { return Run(chosen, settings); }, command);
}

} // namespace kestrun
