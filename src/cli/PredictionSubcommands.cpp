#include "cli/PredictionSubcommands.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <ranges>
#include <utility>
#include <vector>

#include "cli/AnalysisSource.h"
#include "cli/CommandFiles.h"
#include "cli/PredictionOptionArguments.h"
#include "core/JobControl.h"
#include "core/RandomGenerator.h"
#include "document/PredictionApplication.h"
#include "prediction/NumberPrediction.h"
#include "prediction/PatternPrediction.h"
#include "prediction/PredictionExtraction.h"
#include "prediction/PredictionPreparation.h"
#include "settings/SettingsStore.h"

namespace kestrun {

namespace {

// The analysis from the database file, then the dialog's checks.
std::expected<PreparedPrediction, std::string> Prepare(const AnalysisSource& source,
                                                       const PredictionCheck& check)
{
    auto database = LoadDatabaseFile(source.history);
    if (!database) {
        return std::unexpected(database.error());
    }
    const int startDrawNumber = StartDrawNumberIn(source, *database);
    auto prepared = PreparePrediction(std::move(*database), startDrawNumber, check);
    if (!prepared) {
        return Failure(prepared.error().message.bytes);
    }
    return std::move(*prepared);
}

void AddTarget(CLI::App& command, std::string& targetDrawNumber)
{
    command.add_option("--target", targetDrawNumber, "予想する開催回")
        ->required()
        ->transform(SjisArgument())
        ->type_name("DRAW");
}

// What the number and pattern prediction dialogs share.
struct PredictionArguments {
    AnalysisSource source;
    std::string targetDrawNumber; // Shift-JIS, as typed
    PredictionOptions options;
    std::optional<std::uint32_t> seed;
    std::optional<std::string> applyPlanPath;
};

void AddPredictionArguments(CLI::App& command, PredictionArguments& arguments)
{
    AddAnalysisSource(command, arguments.source);
    AddTarget(command, arguments.targetDrawNumber);
    AddPredictionOptions(command, arguments.options);
    AddSeed(command, arguments.seed);
    command
        .add_option("--apply", arguments.applyPlanPath,
                    "予想をこのプランに適用します（画面の「OK」と同じ）。プランがなければ新しく始めます")
        ->type_name("PLAN.krn");
}

struct NumbersArguments {
    PredictionArguments prediction;
    PositionCounts pickCounts{};
};

std::expected<CellPicks, std::string> PredictCells(const NumbersArguments& arguments)
{
    const PredictionArguments& request = arguments.prediction;
    const auto prepared = Prepare(request.source, [&](const CNumbersDataBase& database) {
        return CheckNumberPredictionStart(database, request.targetDrawNumber, arguments.pickCounts,
                                          request.options);
    });
    if (!prepared) {
        return std::unexpected(prepared.error());
    }
    RandomGenerator random(SeedOf(request.seed));
    return PredictNumbers(prepared->database, {request.options, arguments.pickCounts, prepared->start},
                          random, [](int) {});
}

// The result list of the number prediction dialog: a title line and the
// rows of digits 0 to 9 with the marks of the picks per position.
std::string PickTableText(const PickTable& table)
{
    std::string text = "数字\t千の位\t百の位\t十の位\t一の位\n";
    for (std::size_t digit = 0; digit < table.size(); ++digit) {
        text += std::to_string(digit);
        for (const SjisText& mark : table[digit]) {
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
    std::string line = "軸数字: ";
    for (std::size_t position = 0; position < texts.size(); ++position) {
        line += (position == 0 ? "" : ",") + texts[position];
    }
    return line + "\n";
}

CommandResult PredictNumbersFor(const NumbersArguments& arguments, const PrintSettingsSource& settings)
{
    const auto picks = PredictCells(arguments);
    if (!picks) {
        return std::unexpected(picks.error());
    }
    const std::string table = PickTableText(PickTableOf(*picks));
    const PredictionArguments& request = arguments.prediction;
    if (!request.applyPlanPath) {
        return table;
    }
    return ChangePlan(*request.applyPlanPath, settings, MissingPlan::StartsNew,
                      [&](CKestrunDoc& doc) -> CommandResult {
                          ApplyNumberPrediction(doc, request.targetDrawNumber, GridOfPicks(*picks));
                          return table + AxisLine(AxisTextsOfPicks(*picks));
                      });
}

void AddNumbers(CLI::App& predict, CommandRun& run)
{
    auto arguments = std::make_shared<NumbersArguments>();
    CLI::App& command =
        *predict
             .add_subcommand("numbers", "位ごとに数字を予想し、選んだ数字を表示します（「数字予想」と同じ）")
             ->group(kActions);
    AddPredictionArguments(command, arguments->prediction);
    AddPositionCounts(
        command, "--picks",
        [&pickCounts = arguments->pickCounts](const PositionCounts& counts) { pickCounts = counts; },
        "位ごとに選ぶ数字の数、千の位から: 2,1,0,0");
    RunsWhenChosen(command, run, [arguments](const SettingsStore& settings) {
        return PredictNumbersFor(*arguments, settings);
    });
}

struct PatternsArguments {
    PredictionArguments prediction;
    int patternCount = 1;
    std::optional<PlayType> playType; // the plan's with --apply, else straight
};

std::expected<PatternList, std::string> PredictLines(const PatternsArguments& arguments, PlayType playType)
{
    const PredictionArguments& request = arguments.prediction;
    const auto prepared = Prepare(request.source, [&](const CNumbersDataBase& database) {
        return CheckPatternPredictionStart(database, request.targetDrawNumber, arguments.patternCount,
                                           request.options);
    });
    if (!prepared) {
        return std::unexpected(prepared.error());
    }
    RandomGenerator random(SeedOf(request.seed));
    RunningFlag running{1}; // there is no stop button here
    return PredictPatterns(prepared->database,
                           {request.options, arguments.patternCount, prepared->start, playType}, random,
                           running, [](int) {});
}

// With --apply, the plan's play type is handed to the prediction unless
// --type names one.
CommandResult PredictPatternsFor(const PatternsArguments& arguments, const PrintSettingsSource& settings)
{
    const PredictionArguments& request = arguments.prediction;
    if (!request.applyPlanPath) {
        const auto lines = PredictLines(arguments, arguments.playType.value_or(PlayType::Straight));
        if (!lines) {
            return std::unexpected(lines.error());
        }
        return LinesText(*lines);
    }
    return ChangePlan(*request.applyPlanPath, settings, MissingPlan::StartsNew,
                      [&](CKestrunDoc& doc) -> CommandResult {
                          const PlayType handedIn = arguments.playType.value_or(doc.PlayType());
                          auto lines = PredictLines(arguments, handedIn);
                          if (!lines) {
                              return std::unexpected(lines.error());
                          }
                          ApplyPatternPrediction(doc, request.targetDrawNumber, std::move(*lines), handedIn);
                          return LinesText(doc.Lines());
                      });
}

void AddPatterns(CLI::App& predict, CommandRun& run)
{
    auto arguments = std::make_shared<PatternsArguments>();
    CLI::App& command =
        *predict
             .add_subcommand("patterns",
                             "4桁の数字を予想し、買い目として表示します（「パターン予想」と同じ）")
             ->group(kActions);
    AddPredictionArguments(command, arguments->prediction);
    command.add_option("--count", arguments->patternCount, "予想するパターン数")
        ->capture_default_str()
        ->transform(DecimalInteger())
        ->type_name("N");
    AddPlayType(command, arguments->playType, "申込タイプ。--apply ではプランの申込タイプ、ほかはストレート");
    RunsWhenChosen(command, run, [arguments](const SettingsStore& settings) {
        return PredictPatternsFor(*arguments, settings);
    });
}

struct PredictExtractArguments {
    std::string planPath;
    AnalysisSource source;
    std::string targetDrawNumber; // Shift-JIS, as typed
    int count = 0;
};

// "抽出" and then "適用して終了" of the extraction-by-prediction dialog, with
// the plan's lines and play type.
CommandResult ExtractByPredictionIn(CKestrunDoc& doc, const PredictExtractArguments& arguments)
{
    const auto prepared = Prepare(arguments.source, [&](const CNumbersDataBase& database) {
        return CheckPredictionExtractionStart(database, arguments.targetDrawNumber, arguments.count,
                                              doc.Lines().Size());
    });
    if (!prepared) {
        return std::unexpected(prepared.error());
    }
    ApplyPredictionExtraction(doc, arguments.targetDrawNumber,
                              ExtractByPrediction(prepared->database, doc.Lines(),
                                                  static_cast<std::size_t>(arguments.count), prepared->start,
                                                  doc.PlayType(), [](int) {}));
    return LinesText(doc.Lines());
}

void AddExtract(CLI::App& predict, CommandRun& run)
{
    auto arguments = std::make_shared<PredictExtractArguments>();
    CLI::App& command =
        *predict
             .add_subcommand("extract",
                             "プランの買い目のうち点数の高いものを残します（「予想データによる抽出」と同じ）")
             ->group(kActions);
    AddPlanPath(command, arguments->planPath);
    AddAnalysisSource(command, arguments->source);
    AddTarget(command, arguments->targetDrawNumber);
    command.add_option("--count", arguments->count, "残す口数")
        ->required()
        ->transform(DecimalInteger())
        ->type_name("N");
    RunsWhenChosen(command, run, [arguments](const SettingsStore& settings) {
        return ChangePlan(arguments->planPath, settings, MissingPlan::Fails,
                          [&](CKestrunDoc& doc) { return ExtractByPredictionIn(doc, *arguments); });
    });
}

} // namespace

void AddPredictionSubcommands(CLI::App& app, CommandRun& run)
{
    CLI::App& predict =
        *app.add_subcommand("predict", "予想。どれも --from の回からのデータベースの分析をもとにします")
             ->group(kAnalysisCommands);
    predict.require_subcommand(1);
    AddNumbers(predict, run);
    AddPatterns(predict, run);
    AddExtract(predict, run);
}

} // namespace kestrun
