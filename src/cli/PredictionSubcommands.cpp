#include "cli/PredictionSubcommands.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <ranges>
#include <span>
#include <utility>
#include <vector>

#include "cli/AnalysisSource.h"
#include "cli/CommandFiles.h"
#include "cli/GameOption.h"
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
    // Once the arguments are parsed: the lines predicted for, of the plan
    // with --apply, else straight lines of --game's game.
    LineKind kind;
};

// The history of the game a plan is of: a plan file decides its own game,
// and a --game that contradicts it is a usage error.
LineKind ResolveHistoryGame(const std::string& planPath, HistorySource& history)
{
    const LineKind kind = ResolvedKind(PlanGame{planPath, history.requested});
    history.requested = kind.game;
    return kind;
}

// `parsed` checks the options that depend on the kind of lines once it is known.
void AddPredictionArguments(CLI::App& command, PredictionArguments& arguments,
                            std::function<void(PredictionArguments&)> parsed)
{
    AddAnalysisSource(command, arguments.source);
    AddTarget(command, arguments.targetDrawNumber);
    AddPredictionOptions(command, arguments.options);
    AddSeed(command, arguments.seed);
    command
        .add_option("--apply", arguments.applyPlanPath,
                    "予想をこのプランに適用します（画面の「OK」と同じ）。プランがなければ新しく始めます")
        ->type_name("PLAN.krn");
    command.parse_complete_callback([&command, &arguments, parsed = std::move(parsed)] {
        arguments.kind = arguments.applyPlanPath
                             ? ResolveHistoryGame(*arguments.applyPlanPath, arguments.source.history)
                             : LineKind{arguments.source.history.GameOf()};
        CheckPositionCountsOfGame(command, arguments.kind.game);
        parsed(arguments);
    });
}

// The plan --apply changes; a new plan is of the game predicted for.
CommandResult ChangeAppliedPlan(const PredictionArguments& arguments, const PrintSettingsSource& settings,
                                const PlanChange& change)
{
    return ChangePlan(*arguments.applyPlanPath, settings, MissingPlan::StartsNew, change,
                      arguments.kind.game);
}

struct NumbersArguments {
    PredictionArguments prediction;
    // Zero for each position unless --picks is given; CheckNumberPredictionStart gets these counts
    // as they are and judges them.
    PositionCounts pickCounts{};
};

std::expected<CellPicks, std::string> PredictCells(const NumbersArguments& arguments)
{
    const PredictionArguments& request = arguments.prediction;
    // The check lambda adds what this dialog asks for to the common preparation. It borrows the
    // local request and arguments, which live through the call.
    const auto prepared = Prepare(request.source, [&](const CNumbersDataBase& database) {
        return CheckNumberPredictionStart(database, request.targetDrawNumber, arguments.pickCounts,
                                          request.options);
    });
    if (!prepared) {
        return std::unexpected(prepared.error());
    }
    RandomGenerator random(SeedOf(request.seed));
    // The options and counts are the same ones the check has seen, and start comes from the
    // preparation, so the prediction runs on values that passed.
    return PredictNumbers(prepared->database, {request.options, arguments.pickCounts, prepared->start},
                          random, [](int) {});
}

// The result list of the number prediction dialog: a title line and the
// rows of digits 0 to 9 with the marks of the picks per position of the game.
std::string PickTableText(const PickTable& table, Game game)
{
    const auto positions = static_cast<std::size_t>(GameDigits(game).count);
    std::string text = "数字";
    for (std::size_t position = 0; position < positions; ++position) {
        text += "\t" + PositionName(game, static_cast<int>(position)).bytes;
    }
    text += "\n";
    for (std::size_t digit = 0; digit < table.size(); ++digit) {
        text += std::to_string(digit);
        for (const SjisText& mark : std::span(table[digit]).first(positions)) {
            text += "\t" + ToUtf8(mark);
        }
        text += "\n";
    }
    return text;
}

// The axis texts the main view would take: one per position of the game,
// the first first, empty where the position has no pick.
std::string AxisLine(const AxisTexts& texts, Game game)
{
    std::string line = "軸数字: ";
    for (int position = 0; position < GameDigits(game).count; ++position) {
        line += (position == 0 ? "" : ",") + texts[static_cast<std::size_t>(position)];
    }
    return line + "\n";
}

// A ミニ plan buys no 百: the window offers no count there.
void CheckPicksOfLines(const NumbersArguments& arguments)
{
    const DigitSpan lines = arguments.prediction.kind.Digits();
    for (int position = 0; position < GameDigits(arguments.prediction.kind.game).count; ++position) {
        if (!lines.Holds(position) && arguments.pickCounts[static_cast<std::size_t>(position)] != 0) {
            throw CLI::ValidationError("--picks: ミニは十の位と一の位だけです。百の位は0にしてください: "
                                       "--picks 0,2,1");
        }
    }
}

CommandResult PredictNumbersFor(const NumbersArguments& arguments, const PrintSettingsSource& settings)
{
    const auto picks = PredictCells(arguments);
    if (!picks) {
        return std::unexpected(picks.error());
    }
    const PredictionArguments& request = arguments.prediction;
    const std::string table = PickTableText(PickTableOf(*picks), request.kind.game);
    if (!request.applyPlanPath) {
        return table;
    }
    return ChangeAppliedPlan(request, settings, [&](CKestrunDoc& doc) -> CommandResult {
        ApplyNumberPrediction(doc, request.targetDrawNumber, GridOfPicks(*picks));
        return table + AxisLine(AxisTextsOfPicks(*picks), request.kind.game);
    });
}

void AddNumbers(CLI::App& predict, CommandRun& run)
{
    auto arguments = std::make_shared<NumbersArguments>();
    CLI::App& command =
        *predict
             .add_subcommand("numbers", "位ごとに数字を予想し、選んだ数字を表示します（「数字予想」と同じ）")
             ->group(kActions);
    AddPredictionArguments(command, arguments->prediction,
                           [arguments](const PredictionArguments&) { CheckPicksOfLines(*arguments); });
    AddPositionCounts(
        command, "--picks",
        [&pickCounts = arguments->pickCounts](const PositionCounts& counts) { pickCounts = counts; },
        "位ごとに選ぶ数字の数、千の位から: 2,1,0,0（ナンバーズ3は百の位から: 2,1,0）");
    RunsWhenChosen(command, run, [arguments](const SettingsStore& settings) {
        return PredictNumbersFor(*arguments, settings);
    });
}

struct PatternsArguments {
    PredictionArguments prediction;
    int patternCount = 1;
    std::optional<PlayType> playType;       // the plan's with --apply, else straight
    PlayType handedIn = PlayType::Straight; // once parsed: the one predicted for
};

// With --apply, the plan's play type is handed to the prediction unless
// --type names one; the game must sell it.
void ResolvePlayType(PatternsArguments& arguments)
{
    const LineKind& kind = arguments.prediction.kind;
    arguments.handedIn = arguments.playType.value_or(kind.playType);
    RefuseUnsoldPlayType(kind.game, arguments.handedIn);
}

// The play type is a parameter of its own because only the caller knows whether a plan can supply
// it when --type is not given.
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
    // Created after the checks have passed; the seed option is empty when not given, and SeedOf
    // turns either case into a seed.
    RandomGenerator random(SeedOf(request.seed));
    RunningFlag running{1}; // there is no stop button here
    return PredictPatterns(prepared->database,
                           {request.options, arguments.patternCount, prepared->start, playType}, random,
                           running, [](int) {});
}

// --type, mini too: the game is known once parsed, and ResolvePlayType
// refuses ミニ for ナンバーズ4 then. Another name is refused as ナンバーズ4's
// --type refuses it.
void AddPredictedPlayType(CLI::App& command, std::optional<PlayType>& playType)
{
    const CLI::Validator numbers4 = CLI::IsMember(PlayTypeNames(Game::Numbers4));
    const CLI::Validator anyGame = CLI::IsMember(PlayTypeNames(Game::Numbers3));
    command
        .add_option_function<std::string>(
            "--type",
            [&playType](const std::string& name) { playType = PlayTypeNames(Game::Numbers3).at(name); },
            "申込タイプ。--apply ではプランの申込タイプ、ほかはストレート")
        ->check(CLI::Validator(
            [numbers4](std::string& name) { return name == "mini" ? std::string() : numbers4(name); },
            anyGame.get_description()))
        ->type_name("TYPE");
}

CommandResult PredictPatternsFor(const PatternsArguments& arguments, const PrintSettingsSource& settings)
{
    const PredictionArguments& request = arguments.prediction;
    if (!request.applyPlanPath) {
        const auto lines = PredictLines(arguments, arguments.handedIn);
        if (!lines) {
            return std::unexpected(lines.error());
        }
        return LinesText(*lines, LineDigits(request.kind.game, arguments.handedIn));
    }
    return ChangeAppliedPlan(request, settings, [&](CKestrunDoc& doc) -> CommandResult {
        auto lines = PredictLines(arguments, arguments.handedIn);
        if (!lines) {
            return std::unexpected(lines.error());
        }
        ApplyPatternPrediction(doc, request.targetDrawNumber, std::move(*lines), arguments.handedIn);
        return LinesText(doc.Lines(), doc.LineDigits());
    });
}

void AddPatterns(CLI::App& predict, CommandRun& run)
{
    auto arguments = std::make_shared<PatternsArguments>();
    CLI::App& command =
        *predict
             .add_subcommand("patterns",
                             "ゲームの桁数の数字を予想し、買い目として表示します（「パターン予想」と同じ）")
             ->group(kActions);
    AddPredictionArguments(command, arguments->prediction,
                           [arguments](const PredictionArguments&) { ResolvePlayType(*arguments); });
    command.add_option("--count", arguments->patternCount, "予想するパターン数")
        ->capture_default_str()
        ->transform(DecimalInteger())
        ->type_name("N");
    AddPredictedPlayType(command, arguments->playType);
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
    return LinesText(doc.Lines(), doc.LineDigits());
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
    // The database is of the plan's game.
    command.parse_complete_callback(
        [arguments] { (void)ResolveHistoryGame(arguments->planPath, arguments->source.history); });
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
