#include "cli/BackTestSubcommand.h"

#include <memory>
#include <optional>
#include <sstream>
#include <string>

#include "backtest/BackTest.h"
#include "backtest/BackTestReport.h"
#include "backtest/ComparisonReport.h"
#include "backtest/MethodComparison.h"
#include "backtest/MethodLabel.h"
#include "cli/CommandFiles.h"
#include "cli/FilterOptionArguments.h"
#include "cli/PlanOptionArguments.h"
#include "cli/PredictionOptionArguments.h"
#include "core/file/FileAccess.h"
#include "core/text/Sjis.h"
#include "settings/SettingsStore.h"

namespace kestrun {

namespace {

enum class MethodName { Patterns, Numbers, Plan, Random };

const std::map<std::string, MethodName>& MethodNames()
{
    static const std::map<std::string, MethodName> names{{"patterns", MethodName::Patterns},
                                                         {"numbers", MethodName::Numbers},
                                                         {"plan", MethodName::Plan},
                                                         {"random", MethodName::Random}};
    return names;
}

// The options of one way of playing: the command's own, or one line of a
// --compare file.
struct MethodArguments {
    std::optional<MethodName> method;
    std::optional<std::string> planPath;
    std::optional<int> count;
    std::optional<PlayType> playType; // the plan's for a plan, else straight
    PredictionOptions options;
    PositionCounts pickCounts{1, 1, 1, 1};
    ReductionOptions reductions;
    bool kReduction = false;
};

struct BackTestArguments {
    std::string databasePath = DefaultDatabasePath();
    std::int64_t firstDraw = 0;
    std::int64_t lastDraw = 0;
    std::optional<int> startDrawNumber;
    MethodArguments method;
    std::optional<std::string> comparePath;
    std::optional<std::uint32_t> seed;
    PerCategory<std::optional<std::string>> standInPrizes;
    std::optional<std::string> csvPath;
    LineFilterSet filters;
    std::size_t baselines = kDefaultBaselines;
};

CLI::Option* AddMethodOptions(CLI::App& command, MethodArguments& arguments)
{
    CLI::Option* method =
        command
            .add_option_function<std::string>(
                "--method",
                [&arguments](const std::string& name) { arguments.method = MethodNames().at(name); },
                "patterns (パターン予想), numbers (数字予想 and パターン作成), plan (the same lines every "
                "draw) "
                "or random")
            ->check(CLI::IsMember(MethodNames()));
    command.add_option("--plan", arguments.planPath, "the plan whose lines --method plan plays");
    command
        .add_option("--count", arguments.count,
                    "patterns: the patterns to predict (20); random: the lines (20); numbers: the lines to "
                    "extract (all when not given)")
        ->transform(DecimalInteger());
    AddPlayType(command, arguments.playType, "the play type; the plan's for --method plan, else straight");
    AddPredictionOptions(command, arguments.options);
    AddPositionCounts(
        command, "--picks",
        [&pickCounts = arguments.pickCounts](const PositionCounts& counts) { pickCounts = counts; },
        "numbers: the digits to pick per position, thousands first (1,1,1,1)");
    AddFlag(command, "--k-reduce", arguments.kReduction, "numbers: K削減 for the box or set play type");
    AddClassExclusions(command, arguments.reductions.exclusions);
    return method;
}

// The method's options; a plan comes from its file with its play type.
std::expected<BackTestMethod, std::string> MethodOf(const MethodArguments& arguments,
                                                    const PrintSettingsSource& settings)
{
    const PlayType playType = arguments.playType.value_or(PlayType::Straight);
    switch (arguments.method.value_or(MethodName::Patterns)) {
    case MethodName::Patterns:
        return PatternMethod{arguments.options, arguments.count.value_or(20), playType};
    case MethodName::Numbers: {
        ReductionOptions reductions = arguments.reductions;
        reductions.kReductionBox = arguments.kReduction;
        reductions.kReductionSet = arguments.kReduction;
        return NumbersMethod{arguments.options, arguments.pickCounts, playType, reductions,
                             arguments.count.value_or(0)};
    }
    case MethodName::Plan: {
        if (!arguments.planPath) {
            return std::unexpected(std::string("--method plan needs --plan PLAN.krn"));
        }
        auto doc = LoadPlan(*arguments.planPath, settings, MissingPlan::Fails);
        if (!doc) {
            return std::unexpected(doc.error());
        }
        return PlanMethod{doc->Lines(), arguments.playType.value_or(doc->PlayType())};
    }
    case MethodName::Random:
        return RandomMethod{arguments.count.value_or(20), playType};
    }
    return std::unexpected(std::string());
}

std::expected<PerCategory<std::int64_t>, std::string> StandInPrizes(const BackTestArguments& arguments)
{
    PerCategory<std::int64_t> prizes{};
    for (std::size_t k = 0; k < kPrizeCategories.size(); ++k) {
        const std::optional<std::string>& text = arguments.standInPrizes[k];
        if (!text) {
            continue;
        }
        // Checked as the judging window checks a typed prize.
        if (!IsValidPrizeText(*text, kPrizeCategories[k])) {
            return Failure(Sjis("入力された数値は正しくありません。"));
        }
        prizes[k] = PrizeTextValue(*text);
    }
    return prizes;
}

// One way of playing per line of the file, in the command's own options; a
// blank line or one starting with '#' is skipped. Each way is named by its
// line.
std::expected<std::vector<ComparedMethod>, std::string> ComparedMethods(const std::string& path,
                                                                        const PrintSettingsSource& settings)
{
    const auto bytes = ReadWholeFile(path);
    if (!bytes) {
        return std::unexpected(ToUtf8(bytes.error().message.bytes));
    }
    std::vector<ComparedMethod> methods;
    std::istringstream lines(*bytes);
    int lineNumber = 0;
    for (std::string line; std::getline(lines, line);) {
        ++lineNumber;
        line.erase(line.find_last_not_of(" \t\r") + 1);
        line.erase(0, line.find_first_not_of(" \t"));
        if (line.empty() || line.front() == '#') {
            continue;
        }
        const std::string where = path + ":" + std::to_string(lineNumber) + ": ";
        MethodArguments arguments;
        CLI::App parser;
        AddMethodOptions(parser, arguments)->required();
        try {
            parser.parse(line, false);
        } catch (const CLI::ParseError& error) {
            return std::unexpected(where + error.what());
        }
        auto method = MethodOf(arguments, settings);
        if (!method) {
            return std::unexpected(where + method.error());
        }
        // Named as the window names the ways, not by their options.
        Utf8Text name = MethodLabel(*method);
        methods.push_back({std::move(name), std::move(*method)});
    }
    if (methods.empty()) {
        return std::unexpected(path + ": no way of playing to compare");
    }
    return methods;
}

std::expected<BackTestRequest, std::string> CommonRequest(const BackTestArguments& arguments)
{
    const auto prizes = StandInPrizes(arguments);
    if (!prizes) {
        return std::unexpected(prizes.error());
    }
    return BackTestRequest{.firstDraw = arguments.firstDraw,
                           .lastDraw = arguments.lastDraw,
                           .startDrawNumber = arguments.startDrawNumber,
                           .method = {},
                           .filters = arguments.filters,
                           .standInPrizes = *prizes,
                           .seed = SeedOf(arguments.seed)};
}

std::expected<void, std::string> WriteCsv(const std::optional<std::string>& path, const std::string& csv)
{
    if (path) {
        if (const auto written = WriteFileAtomically(*path, csv); !written) {
            return Failure(written.error().message.bytes);
        }
    }
    return {};
}

CommandResult CompareFor(const BackTestArguments& arguments, const PrintSettingsSource& settings)
{
    const auto methods = ComparedMethods(*arguments.comparePath, settings);
    if (!methods) {
        return std::unexpected(methods.error());
    }
    const auto request = CommonRequest(arguments);
    if (!request) {
        return std::unexpected(request.error());
    }
    const auto history = LoadHistoryWithDetails(arguments.databasePath);
    if (!history) {
        return std::unexpected(history.error());
    }
    RunningFlag running{1}; // there is no stop button here
    const auto comparison = RunComparison(history->database, history->details, *request, *methods,
                                          arguments.baselines, running, [](int) {});
    if (!comparison) {
        return Failure(comparison.error().message.bytes);
    }
    if (const auto written = WriteCsv(arguments.csvPath, ComparisonCsv(*comparison).bytes); !written) {
        return std::unexpected(written.error());
    }
    return ComparisonText(*comparison).bytes;
}

CommandResult RunFor(const BackTestArguments& arguments, const PrintSettingsSource& settings)
{
    if (arguments.comparePath) {
        return CompareFor(arguments, settings);
    }
    auto method = MethodOf(arguments.method, settings);
    if (!method) {
        return std::unexpected(method.error());
    }
    auto request = CommonRequest(arguments);
    if (!request) {
        return std::unexpected(request.error());
    }
    request->method = std::move(*method);
    const auto history = LoadHistoryWithDetails(arguments.databasePath);
    if (!history) {
        return std::unexpected(history.error());
    }
    RunningFlag running{1}; // there is no stop button here
    const std::uint32_t seed = request->seed;
    const auto result = RunBackTest(history->database, history->details, *request, running, [](int) {});
    if (!result) {
        return Failure(result.error().message.bytes);
    }
    if (const auto written = WriteCsv(arguments.csvPath, OutcomesCsv(result->method).bytes); !written) {
        return std::unexpected(written.error());
    }
    std::string text = ToUtf8(TotalsText(*result));
    if (arguments.baselines > 0) {
        // The totals say 期待回収率 already; the band and its verdict follow.
        text += BandText(JudgeAgainstChance(result->chanceTargets, TotalsOf(result->method).payout,
                                            arguments.baselines, seed))
                    .bytes;
    }
    return text;
}

} // namespace

void AddBackTestSubcommand(CLI::App& app, CommandRun& run)
{
    auto arguments = std::make_shared<BackTestArguments>();
    CLI::App& command =
        *app.add_subcommand("backtest", "replay a way of playing against the stored draws, in yen, beside "
                                        "random lines of the same count, as 予想の検証 does")
             ->group(kAnalysisCommands);
    command.add_option("--db", arguments->databasePath, "the results database")->capture_default_str();
    command.add_option("--first", arguments->firstDraw, "the first target draw")
        ->required()
        ->transform(DecimalInteger())
        ->type_name("DRAW");
    command.add_option("--last", arguments->lastDraw, "the last target draw")
        ->required()
        ->transform(DecimalInteger())
        ->type_name("DRAW");
    CLI::Option* method = AddMethodOptions(command, arguments->method);
    command
        .add_option("--compare", arguments->comparePath,
                    "compare the ways of playing in this file, one per line in the options of --method, over "
                    "the same draws")
        ->excludes(method)
        ->type_name("FILE");
    command.parse_complete_callback([arguments] {
        if (!arguments->method.method && !arguments->comparePath) {
            throw CLI::RequiredError("--method or --compare");
        }
    });
    command
        .add_option("--from", arguments->startDrawNumber,
                    "the first draw of the analysed range; the first stored draw when not given")
        ->transform(DecimalInteger())
        ->type_name("DRAW");
    AddSeed(command, arguments->seed);
    AddPrizeOptions(command, arguments->standInPrizes,
                    "the prize per line for draws whose prizes are not stored, as typed in the window (0)");
    command.add_option("--csv", arguments->csvPath,
                       "write one row per target draw to this CSV file; with --compare, one row per way of "
                       "playing");
    command
        .add_option("--baselines", arguments->baselines,
                    "the random players the method's payout is set against for its p-value and chance band; "
                    "0 for none")
        ->capture_default_str();
    AddFilterOptions(command, arguments->filters, "--exclude-numbers");
    command.get_option("--not-won-within")
        ->description("remove the winning numbers of the last N draws before each target");
    RunsWhenChosen(command, run,
                   [arguments](const SettingsStore& settings) { return RunFor(*arguments, settings); });
}

} // namespace kestrun
