/*
 * Replays a way of buying numbers over stored draws and reports how it did, or compares several
 * ways read from a file. Options are parsed into one struct, and rules that span several options
 * are checked as soon as the sub-command is parsed, so wrong combinations fail before any file is
 * read. A run then builds the method, loads the history, fills the common request, tests, writes
 * the CSV if asked and returns the text. The single run and the lines of a comparison file share
 * the same option definitions, checks and method builder.
 */
#include "cli/BackTestSubcommand.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "backtest/BackTest.h"
#include "backtest/BackTestRange.h"
#include "backtest/BackTestReport.h"
#include "backtest/ClassMixText.h"
#include "backtest/ComparisonReport.h"
#include "backtest/MethodComparison.h"
#include "backtest/MethodLabel.h"
#include "cli/AnalysisSource.h"
#include "cli/CommandFiles.h"
#include "cli/FilterOptionArguments.h"
#include "cli/GameOption.h"
#include "cli/PlanOptionArguments.h"
#include "cli/PredictionOptionArguments.h"
#include "cli/UsageError.h"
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

std::string NameOf(MethodName method)
{
    // The search runs over the map's values. It finds a name as long as every enumerator has an
    // entry in MethodNames, so a new method must be added there too.
    const auto named =
        std::ranges::find(MethodNames(), method, &std::pair<const std::string, MethodName>::second);
    return named->first;
}

// The options of a way of playing beside --method, with the methods that
// use them; the others would drop them without a word.
struct MethodOption {
    std::string name;
    std::vector<MethodName> users;
};

const std::vector<MethodOption>& MethodOptions()
{
    using enum MethodName;
    // Each name must match an option that AddMethodOptions registers, because the checks look it
    // up with get_option, which throws for an unknown name. A new method option belongs here as
    // well, or it would be ignored silently with methods that do not use it.
    static const std::vector<MethodOption> options{
        {"--type", {Patterns, Numbers, Plan, Random}},
        {"--plan", {Plan}},
        {"--count", {Patterns, Numbers, Random}},
        {"--exclude-previous", {Patterns, Numbers}},
        {"--exclude-frequent", {Patterns, Numbers}},
        {"--exclude-rare", {Patterns, Numbers}},
        {"--picks", {Numbers}},
        {"--k-reduce", {Numbers}},
        {"--exclude", {Numbers}},
    };
    return options;
}

std::string NamesOf(const std::vector<MethodName>& methods)
{
    std::string names;
    for (const MethodName method : methods) {
        names += (names.empty() ? "" : ", ") + NameOf(method);
    }
    return names;
}

// The options of one way of playing: the command's own, or one line of a
// --compare file.
struct MethodArguments {
    // Empty until --method is parsed, which lets the checks tell a missing method from a chosen
    // one.
    std::optional<MethodName> method;
    std::optional<std::string> planPath;
    std::optional<int> count;
    std::optional<PlayType> playType; // the plan's for a plan, else straight
    PredictionOptions options;
    // One count per position, starting from the thousands; one digit each unless --picks is given.
    PositionCounts pickCounts{1, 1, 1, 1};
    ReductionOptions reductions;
    bool kReduction = false;
};

struct BackTestArguments {
    AnalysisSource source; // the start draw of every target's analysis
    // The window's first choice when not given.
    std::optional<std::int64_t> firstDraw;
    std::optional<std::int64_t> lastDraw;
    MethodArguments method;
    std::optional<std::string> comparePath;
    // --confirm: the last draw of the choosing part, 0 for the middle.
    std::optional<std::int64_t> confirmAfter;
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
                "patterns（パターン予想）、numbers（数字予想とパターン作成）、plan（毎回同じ買い目）、"
                "random（ランダム）")
            ->check(CLI::IsMember(MethodNames()))
            ->type_name("METHOD");
    command.add_option("--plan", arguments.planPath, "--method plan が毎回買うプラン")->type_name("PLAN.krn");
    command
        .add_option("--count", arguments.count,
                    "patterns: 予想するパターン数（20）、random: 口数（20）、numbers: 抽出する口数"
                    "（指定しないときはすべて）")
        ->transform(DecimalInteger())
        ->type_name("N");
    // The names of ナンバーズ3 are offered whatever the game, as the game is not settled while options
    // are being defined. CheckGameOptions later refuses mini on the command line where it does not
    // fit.
    AddPlayType(
        command, arguments.playType,
        "申込タイプ。--method plan ではプランの申込タイプ、ほかはストレート（mini はナンバーズ3だけ）",
        Game::Numbers3);
    AddPredictionOptions(command, arguments.options);
    AddPositionCounts(
        command, "--picks",
        [&pickCounts = arguments.pickCounts](const PositionCounts& counts) { pickCounts = counts; },
        "numbers: 位ごとに選ぶ数字の数、千の位から（1,1,1,1。ナンバーズ3は百の位からの3つを使います）");
    AddFlag(command, "--k-reduce", arguments.kReduction, "numbers: ボックスかセットのK削減");
    AddClassExclusions(command, arguments.reductions.exclusions)
        ->description("numbers: 除外する数字の種類、','で区切って");
    // The caller gets the --method option to set its own rule: required on a line of a comparison
    // file, exclusive with --compare on the command line.
    return method;
}

// With --compare the file's lines name every way's options; one given
// beside it would play nowhere.
void CheckNoMethodOptions(const CLI::App& command)
{
    // --method itself is not in the table; its conflict with --compare is declared where the
    // command is built.
    for (const MethodOption& option : MethodOptions()) {
        if (command.get_option(option.name)->count() > 0) {
            throw CLI::ValidationError(
                option.name + " は --compare と一緒に指定できません（比較する買い方はファイルの行ごとに"
                              "指定します）。");
        }
    }
}

// A way of playing names its method and only options that method uses, so
// that nothing given is dropped; --method plan needs its plan.
void CheckMethodOptions(const CLI::App& command, MethodName method)
{
    for (const MethodOption& option : MethodOptions()) {
        // The count tells whether the user gave the option, which its value cannot when it equals
        // the default. For example, --picks with --method random is refused, while --count passes.
        if (command.get_option(option.name)->count() > 0 &&
            std::ranges::find(option.users, method) == option.users.end()) {
            throw CLI::ValidationError(option.name + " は --method " + NameOf(method) + " では使えません（" +
                                       NamesOf(option.users) + " で使います）。");
        }
    }
    if (method == MethodName::Plan && command.get_option("--plan")->count() == 0) {
        throw CLI::ValidationError("--method plan には --plan PLAN.krn を指定してください。");
    }
}

// The method's options; a plan comes from its file with its play type.
std::expected<BackTestMethod, std::string> MethodOf(const MethodArguments& arguments,
                                                    const PrintSettingsSource& settings)
{
    // The fallback to straight serves every method but a plan, which falls back to its own play
    // type below.
    const PlayType playType = arguments.playType.value_or(PlayType::Straight);
    switch (arguments.method.value_or(MethodName::Patterns)) {
    case MethodName::Patterns:
        return PatternMethod{arguments.options, arguments.count.value_or(20), playType};
    case MethodName::Numbers: {
        ReductionOptions reductions = arguments.reductions;
        // One flag drives both switches, so --k-reduce needs no separate form for box and set.
        reductions.kReductionBox = arguments.kReduction;
        reductions.kReductionSet = arguments.kReduction;
        // Without --count this passes 0, which stands for all extracted lines; the pattern and
        // random methods take 20 instead.
        return NumbersMethod{arguments.options, arguments.pickCounts, playType, reductions,
                             arguments.count.value_or(0)};
    }
    case MethodName::Plan: {
        // The path is set here because CheckMethodOptions refuses --method plan without --plan. A
        // plan file that does not exist is an error, not an empty plan.
        auto doc = LoadPlan(*arguments.planPath, settings, MissingPlan::Fails);
        if (!doc) {
            return std::unexpected(doc.error());
        }
        // The plan's game travels with its lines, so that HistoryFor can pick the matching draws.
        return PlanMethod{doc->Lines(), arguments.playType.value_or(doc->PlayType()), doc->Game()};
    }
    case MethodName::Random:
        return RandomMethod{arguments.count.value_or(20), playType};
    }
    return std::unexpected(std::string());
}

std::expected<PerCategory<std::int64_t>, std::string> StandInPrizes(const BackTestArguments& arguments)
{
    // --prize-mini is refused where the game is known to be ナンバーズ4.
    PerCategory<std::int64_t> prizes{};
    // Categories without a given prize keep the 0 they were initialised with. The text is
    // converted only after it has passed the check, and one bad prize fails the whole request.
    for (const HitKind category : kPrizeCategories) {
        const std::size_t k = CategoryIndex(category);
        const std::optional<std::string>& text = arguments.standInPrizes[k];
        if (!text) {
            continue;
        }
        // Checked as the judging window checks a typed prize.
        if (!IsValidPrizeText(*text, category)) {
            return Failure(Sjis("入力された数値は正しくありません。"));
        }
        prizes[k] = PrizeTextValue(*text);
    }
    return prizes;
}

// One way of playing per line of the file, in the command's own options; a
// blank line or one starting with '#' is skipped. Each way is named by its
// line.
std::expected<std::vector<ComparedMethod>, std::string>
ComparedMethods(const std::string& path, const PrintSettingsSource& settings, Game game)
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
        // Trimming the end first also handles blank lines: nothing is found, npos + 1 wraps to 0
        // and the whole line is erased. It removes the '\r' of files with CR LF line ends as well.
        line.erase(line.find_last_not_of(" \t\r") + 1);
        line.erase(0, line.find_first_not_of(" \t"));
        if (line.empty() || line.front() == '#') {
            continue;
        }
        const std::string where = path + ":" + std::to_string(lineNumber) + ": ";
        // Arguments and parser are made anew for each line, so an option given on one line does
        // not carry over to the next.
        MethodArguments arguments;
        CLI::App parser;
        AddMethodOptions(parser, arguments)->required();
        try {
            // The line holds options only, so the parser is told that no program name comes first.
            parser.parse(line, false);
            // The method can be dereferenced because --method is required here, and parsing throws
            // without it. The check's own ValidationError is a ParseError too, so the same handler
            // reports it.
            CheckMethodOptions(parser, *arguments.method);
        } catch (const CLI::ParseError& error) {
            // Skipped lines are counted as well, so a fault on the third line of ways.txt reads
            // "ways.txt:3: " and then the message, matching what an editor shows.
            return std::unexpected(where + UsageErrorText(error));
        }
        auto method = MethodOf(arguments, settings);
        if (!method) {
            return std::unexpected(where + method.error());
        }
        // Named as the window names the ways, not by their options.
        Utf8Text name = MethodLabel(*method, game);
        // The label has to be made before this line, since the method is moved from here.
        methods.push_back({std::move(name), std::move(*method)});
    }
    // A file of blank lines and remarks alone is an error, so the comparison gets at least one
    // way.
    if (methods.empty()) {
        return std::unexpected(path + ": 比較する買い方がありません。");
    }
    return methods;
}

std::expected<BackTestRequest, std::string> CommonRequest(const BackTestArguments& arguments,
                                                          const CNumbersDataBase& database)
{
    const auto prizes = StandInPrizes(arguments);
    if (!prizes) {
        return std::unexpected(prizes.error());
    }
    // With no history there is nothing to choose; the test says so.
    const BackTestRange range = DefaultBackTestRange(database).value_or(BackTestRange{});
    // Each end of the range falls back on its own, so giving only --last keeps the default first
    // draw. The method stays empty: a single run sets it afterwards, and a comparison passes its
    // methods separately. The seed is settled here once for the whole run.
    return BackTestRequest{.firstDraw = arguments.firstDraw.value_or(range.firstDraw),
                           .lastDraw = arguments.lastDraw.value_or(range.lastDraw),
                           .startDrawNumber = arguments.source.startDrawNumber,
                           .method = {},
                           .filters = arguments.filters,
                           .standInPrizes = *prizes,
                           .seed = SeedOf(arguments.seed)};
}

// ミニ is played and paid in ナンバーズ3 only. Without --game a plan's own
// game decides, known once the plan is read: the back-test then refuses a
// ミニ play of a ナンバーズ4 plan.
void CheckGameOptions(const BackTestArguments& arguments)
{
    const HistorySource& history = arguments.source.history;
    const Game game = history.GameOf();
    // Nothing needs refusing when the game sells mini. The second condition leaves a plan without
    // --game alone, because its game is not known yet.
    if (SellsPlayType(game, PlayType::Mini) ||
        (!history.requested && arguments.method.method == MethodName::Plan)) {
        return;
    }
    if (arguments.method.playType == PlayType::Mini) {
        RefuseForGame("--type", game, "ミニはありません。");
    }
    if (arguments.standInPrizes[CategoryIndex(HitKind::Mini)]) {
        RefuseForGame("--prize-mini", game, "ミニの賞金はありません。");
    }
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
    // The file of methods is read before the history, so a mistake in it is reported without
    // loading the draws.
    const auto methods = ComparedMethods(*arguments.comparePath, settings, arguments.source.history.GameOf());
    if (!methods) {
        return std::unexpected(methods.error());
    }
    const auto history = LoadHistoryWithDetails(arguments.source.history);
    if (!history) {
        return std::unexpected(history.error());
    }
    const auto request = CommonRequest(arguments, history->database);
    if (!request) {
        return std::unexpected(request.error());
    }
    std::optional<ConfirmationSplit> split;
    // Three cases come out of this: without --confirm there is no split; with --confirm alone the
    // value is 0, giving a split with no last choosing draw, which means two halves; with
    // --confirm 5000 the choosing part ends at draw 5000.
    if (arguments.confirmAfter) {
        split = ConfirmationSplit{};
        if (*arguments.confirmAfter > 0) {
            split->lastChoosingDraw = *arguments.confirmAfter;
        }
    }
    RunningFlag running{1}; // there is no stop button here
    const auto comparison = RunComparison(
        history->database, history->details, *request, *methods, arguments.baselines, running, [](int) {},
        split);
    if (!comparison) {
        return Failure(comparison.error().message.bytes);
    }
    // The CSV is written before the text is returned, so a failed write gives an error in place of
    // the results.
    if (const auto written = WriteCsv(arguments.csvPath, ComparisonCsv(*comparison).bytes); !written) {
        return std::unexpected(written.error());
    }
    return ComparisonText(*comparison).bytes;
}

// A plan is replayed on the draws of its own game unless --game says
// otherwise (and the back-test then refuses it).
HistorySource HistoryFor(const BackTestMethod& method, HistorySource source)
{
    // `source` is a copy, so filling in the plan's game leaves the parsed arguments as they were.
    if (const auto* plan = std::get_if<PlanMethod>(&method); plan != nullptr && !source.requested) {
        source.requested = plan->game;
    }
    return source;
}

CommandResult RunFor(const BackTestArguments& arguments, const PrintSettingsSource& settings)
{
    // This must come first: with --compare no --method was given, and the code below would build
    // the default pattern method.
    if (arguments.comparePath) {
        return CompareFor(arguments, settings);
    }
    // The method is built before the history is loaded because a plan's game decides which draws
    // are read.
    auto method = MethodOf(arguments.method, settings);
    if (!method) {
        return std::unexpected(method.error());
    }
    const auto history = LoadHistoryWithDetails(HistoryFor(*method, arguments.source.history));
    if (!history) {
        return std::unexpected(history.error());
    }
    auto request = CommonRequest(arguments, history->database);
    if (!request) {
        return std::unexpected(request.error());
    }
    // HistoryFor has already used the method, so it can be moved into the request; it is not read
    // again below.
    request->method = std::move(*method);
    RunningFlag running{1}; // there is no stop button here
    const std::uint32_t seed = request->seed;
    const auto result = RunBackTest(history->database, history->details, *request, running, [](int) {});
    if (!result) {
        return Failure(result.error().message.bytes);
    }
    if (const auto written = WriteCsv(arguments.csvPath, OutcomesCsv(result->method, result->game).bytes);
        !written) {
        return std::unexpected(written.error());
    }
    std::string text = ToUtf8(TotalsText(*result));
    // With --baselines 0 the totals are still printed and only the band and its verdict are left
    // out.
    if (arguments.baselines > 0) {
        // The totals say 期待回収率 already; the band and its verdict follow.
        const std::int64_t payout = TotalsOf(result->method).payout;
        // Both judgements use the same payout, number of random buyers and seed, so they differ
        // only in how the random lines are matched. Repeating a run with the same --seed repeats
        // them.
        text += BandText(JudgeAgainstChance(result->chanceTargets, payout, arguments.baselines, seed),
                         JudgeAgainstClassMatched(result->chanceTargets, payout, arguments.baselines, seed))
                    .bytes;
    }
    return text;
}

} // namespace

void AddBackTestSubcommand(CLI::App& app, CommandRun& run)
{
    // Shared by the option bindings, the parse check and the stored command, which run after this
    // function has returned.
    auto arguments = std::make_shared<BackTestArguments>();
    CLI::App& command =
        *app.add_subcommand("backtest", "買い方を保存された抽選結果で再現し、同じ口数のランダムな買い目と"
                                        "円で比べます（「予想の検証」と同じ）")
             ->group(kAnalysisCommands);
    AddAnalysisSource(command, arguments->source);
    command
        .add_option("--first", arguments->firstDraw,
                    "検証する最初の回。指定しないときは画面と同じく保存された最新の1000回の最初"
                    "（それより少ないときは2番目に古い回）")
        ->transform(DecimalInteger())
        ->type_name("DRAW");
    command.add_option("--last", arguments->lastDraw, "検証する最後の回。指定しないときは保存された最新の回")
        ->transform(DecimalInteger())
        ->type_name("DRAW");
    CLI::Option* method = AddMethodOptions(command, arguments->method);
    CLI::Option* compare =
        command
            .add_option("--compare", arguments->comparePath,
                        "このファイルの買い方（1行に1つ、--method のオプションで）を同じ回で比べます")
            ->type_name("FILE");
    // CLI11 refuses the two together. That one of them must be given is checked in the callback
    // below, because neither can be marked required alone.
    compare->excludes(method);
    // The value is optional: a bare --confirm takes the default text "0", which CompareFor reads
    // as no draw named. The option is refused without --compare.
    command
        .add_option("--confirm", arguments->confirmAfter,
                    "--compare の回を2つに分け、前の回（選ぶ範囲）でいちばん良い買い方を選び、後の回"
                    "（確かめる範囲）で確かめます。DRAW の回までが選ぶ範囲（指定しないときは半分ずつ）")
        ->expected(0, 1)
        ->default_str("0")
        ->transform(DecimalInteger())
        ->type_name("[DRAW]")
        ->needs(compare);
    // Runs once this sub-command's options have been read, since the rules depend on which of them
    // were given together. Exceptions thrown here are reported as parse errors, before the command
    // is stored or run.
    command.parse_complete_callback([arguments, &command] {
        if (arguments->comparePath) {
            CheckNoMethodOptions(command);
            CheckGameOptions(*arguments);
            return;
        }
        if (!arguments->method.method) {
            throw CLI::RequiredError("--method か --compare を指定してください。",
                                     CLI::ExitCodes::RequiredError);
        }
        CheckMethodOptions(command, *arguments->method.method);
        CheckGameOptions(*arguments);
    });
    AddSeed(command, arguments->seed);
    AddPrizeOptions(command, arguments->standInPrizes,
                    "賞金が保存されていない回の1口あたりの賞金、900,000 のように（指定しないときは0）",
                    PrizeCategories(Game::Numbers4));
    // The second call fills the same array, starting at mini's category, so that this prize gets
    // its own description in the help.
    AddPrizeOptions(command, arguments->standInPrizes,
                    "ナンバーズ3のミニの、賞金が保存されていない回の1口あたりの賞金（指定しないときは0）",
                    std::span(kPrizeCategories).subspan(CategoryIndex(HitKind::Mini)));
    command
        .add_option("--csv", arguments->csvPath,
                    "検証した回ごとに1行をこのCSVファイルに書き出します。--compare では買い方ごとに1行")
        ->type_name("FILE");
    command
        .add_option("--baselines", arguments->baselines,
                    "p値と偶然の範囲のために比べるランダムな買い手の数。0でなし")
        ->capture_default_str()
        ->type_name("N");
    // The number filter is given its own name because --exclude is already a method option here,
    // the one for digit classes.
    AddFilterOptions(command, arguments->filters, "--exclude-numbers");
    // get_option throws if the name is unknown, so this line has to follow the call that adds the
    // filter options.
    command.get_option("--not-won-within")->description("検証する回の前の最近N回の当選数字を除きます");
    RunsWhenChosen(command, run,
                   [arguments](const SettingsStore& settings) { return RunFor(*arguments, settings); });
}

} // namespace kestrun
