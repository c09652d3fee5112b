/*
 * Registers five commands on the command-line parser that start, fill, thin out, edit and judge a
 * plan. Registering only describes the options: the parser fills a shared argument struct later,
 * and the callbacks hold on to that struct. Checks that need the plan's game run once it is
 * resolved and throw usage errors. The run callback then does the work. Every command except the
 * one for a blank plan hands ChangePlan a function that changes the document and returns a status
 * or a failure.
 */
#include "cli/PlanSubcommands.h"

#include <algorithm>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "cli/CommandFiles.h"
#include "cli/GameOption.h"
#include "cli/GridText.h"
#include "cli/PlanOptionArguments.h"
#include "core/AxisExtraction.h"
#include "core/DecimalText.h"
#include "core/Extraction.h"
#include "core/RandomGenerator.h"
#include "core/text/Format.h"
#include "core/text/Sjis.h"
#include "document/PlanCommands.h"
#include "settings/SettingsStore.h"

namespace kestrun {

namespace {

// Builds the document in memory and saves it directly instead of going through ChangePlan, as
// nothing of an earlier plan is to be kept. Success returns an empty text, a failed save the error
// of SavePlan.
void AddNew(CLI::App& app, CommandRun& run)
{
    struct NewArguments {
        std::string planPath;
        std::optional<Game> game;
    };
    // Shared because parsing and the run callback both happen after this function has returned;
    // the copy in the lambda keeps the struct alive until then. The other commands do the same.
    auto arguments = std::make_shared<NewArguments>();
    CLI::App& command =
        *app.add_subcommand("new", "空のプランを書き出します（「新規作成」と同じ）")->group(kPlanCommands);
    AddPlanPath(command, arguments->planPath);
    // A new plan replaces what the file held, so its game is the one asked for.
    AddGameOption(command, arguments->game, "ゲーム: 4 はナンバーズ4（指定しないとき）、3 はナンバーズ3");
    RunsWhenChosen(command, run, [arguments](const SettingsStore& settings) -> CommandResult {
        CKestrunDoc doc;
        doc.OnNewDocument(settings, arguments->game.value_or(Game::Numbers4));
        if (const auto saved = SavePlan(doc, arguments->planPath); !saved) {
            return std::unexpected(saved.error());
        }
        return std::string();
    });
}

struct CreateArguments {
    std::string planPath;
    // Initialised from planPath, which must therefore stay declared above it: members are
    // initialised in the order of their declaration.
    PlanGame game{planPath};
    // Kept as typed, because the number of positions depends on the game. CheckCreationForGame
    // parses it into request.grid, which holds no typed digits before that.
    std::string gridText;
    CreationRequest request;
    // One flag for two boxes of the form; CreatePatternsIn copies it to both.
    bool kReduction = false;
    std::optional<std::uint32_t> seed;
};

// Runs one creation on the document: check the request, generate into lists taken from the
// document, then show them. A request that PrepareCreation refuses returns its message before any
// list is made.
CommandResult CreatePatternsIn(CKestrunDoc& doc, const CreateArguments& arguments)
{
    // A copy, since the arguments are const and the two reduction boxes still have to be set in
    // it.
    CreationRequest request = arguments.request;
    // Both K削減 boxes ticked: the play type decides which one takes effect.
    request.ticked.kReductionBox = arguments.kReduction;
    request.ticked.kReductionSet = arguments.kReduction;
    const auto input = PrepareCreation(doc, request);
    if (!input) {
        return Failure(input.error().message.bytes);
    }
    // One run of the command line has no program-lifetime total to add to:
    // add mode adds to the count before reduction the plan kept instead.
    CreationLists lists = CreationListsOf(doc);
    RandomGenerator random(SeedOf(arguments.seed));
    RunningFlag running{0}; // there is no stop button here
    const CreationOutcome outcome =
        CreatePatterns(*input, {lists.pool, lists.lines}, lists.runningTotal, random, running, [](int) {});
    // Only a completed creation puts its lists into the document. They are moved from here, so
    // nothing after this may read them.
    if (outcome == CreationOutcome::Completed) {
        ShowCreatedLines(doc, std::move(lists));
    }
    return Status(Sjis("パターン作成終了"));
}

// Turns the --grid text into a grid, or throws a usage error with an example that fits the game.
// For ミニ, "/0123456789/5" leaves position 0 empty and passes, while "1/23/4" ticks 1 there and is
// refused.
DigitGrid GridArgument(std::string_view text, LineKind kind)
{
    const auto grid = ParseGridText(text, kind.game);
    // The two games are told apart only for the wording of the error: four parts from 千, or three
    // from 百.
    if (kind.game == Game::Numbers4 && !grid) {
        throw CLI::ValidationError(
            "--grid: 位ごとの数字を千の位から'/'で区切って4つ指定してください: --grid 0123456789/13/5/0");
    }
    if (!grid) {
        throw CLI::ValidationError(
            "--grid: 位ごとの数字を百の位から'/'で区切って3つ指定してください: --grid 0123/45/6789");
    }
    // 百 is greyed for ミニ: a digit ticked there would buy nothing.
    if (kind.playType == PlayType::Mini && !PositionDigitsText(*grid, 0).empty()) {
        throw CLI::ValidationError(
            "--grid: ミニは十の位と一の位だけです。百の位は空にしてください: --grid /0123456789/5");
    }
    return *grid;
}

// The classes a ナンバーズ3 number can be in: triple, double and single.
void CheckExclusionsOfGame(const ClassExclusions& exclusions, Game game)
{
    // "all" is refused together with double-double, as the message offers only the three class
    // names of this game.
    if (game == Game::Numbers3 && (exclusions.excludeAll || exclusions.excludeDoubleDouble)) {
        RefuseForGame("--exclude", game, "数字の種類は triple、double、single です。");
    }
}

// Once the game is known: the play type it sells, the grid of its positions
// and its classes.
void CheckCreationForGame(CreateArguments& arguments, Game game)
{
    // Must come before the grid: GridArgument takes position 0 of a ミニ grid to be 百, which is true
    // of ナンバーズ3 only. A ミニ request for ナンバーズ4 is thus refused for its play type and not for its
    // grid.
    RefuseUnsoldPlayType(game, arguments.request.playType);
    arguments.request.grid = GridArgument(arguments.gridText, {game, arguments.request.playType});
    CheckExclusionsOfGame(arguments.request.ticked.exclusions, game);
}

// Options are taken in a form that suits either game, and CheckCreationForGame judges them from
// the callback given to AddPlanGame. That callback also writes request.grid, so the run callback
// depends on it having run.
void AddCreate(CLI::App& app, CommandRun& run)
{
    auto arguments = std::make_shared<CreateArguments>();
    CLI::App& command =
        *app.add_subcommand("create",
                            "数字の表で選んだ数字のすべてのパターンを作成します（「パターン作成」と同じ）。"
                            "プランがなければ新しく始めます")
             ->group(kPlanCommands);
    AddPlanPath(command, arguments->planPath);
    AddPlanGame(command, arguments->game,
                [arguments](LineKind plan) { CheckCreationForGame(*arguments, plan.game); });
    command
        .add_option("--grid", arguments->gridText,
                    "位ごとに選んだ数字、千の位から: 0123456789/13/5/0（ナンバーズ3は百の位から: "
                    "0123/45/6789、ミニは百の位を空に: /0123456789/5）")
        ->required()
        ->type_name("DIGITS/DIGITS/DIGITS/DIGITS");
    // The play types of ナンバーズ3 are offered because mini is among them; whether the plan's own game
    // sells the chosen one is checked later.
    AddPlayType(command, arguments->request.playType,
                "申込タイプ。指定しないときはストレート（mini はナンバーズ3だけ）", Game::Numbers3);
    AddFlag(command, "--k-reduce", arguments->kReduction, "ボックスかセットのK削減");
    AddClassExclusions(command, arguments->request.ticked.exclusions);
    AddFlag(command, "--add", arguments->request.addMode, "プランの買い目を置き換えずに追加します");
    AddSeed(command, arguments->seed);
    // A missing plan is started here, so ChangePlan also gets the resolved game, the one a new
    // plan is to have.
    RunsWhenChosen(command, run, [arguments](const SettingsStore& settings) {
        return ChangePlan(
            arguments->planPath, settings, MissingPlan::StartsNew,
            [&](CKestrunDoc& doc) { return CreatePatternsIn(doc, *arguments); },
            arguments->game.resolved.game);
    });
}

struct ExtractArguments {
    std::string planPath;
    PlanGame game{planPath};
    int count = 0;
    // The option as typed. Once the game is known it is spread over the positions into axis;
    // without --axis both stay unset, and ExtractLinesIn then picks purely at random.
    std::optional<std::string> axisDigits;
    std::optional<AxisTexts> axis;
    std::optional<std::uint32_t> seed;
};

// Keeps a number of the plan's lines, around the axis digits if there are any. The count and the
// axis are both checked before the lines are replaced, so a refusal returns with the document's
// lines unchanged.
CommandResult ExtractLinesIn(CKestrunDoc& doc, const ExtractArguments& arguments)
{
    const auto count = CheckExtractionCount(doc.Lines().Size(), arguments.count);
    if (!count) {
        return Failure(count.error().message.bytes);
    }
    RandomGenerator random(SeedOf(arguments.seed));
    if (arguments.axis) {
        // The axis digits must have been ticked in the grid of the last creation.
        const auto axis = CheckAxisTexts(*arguments.axis, doc.DigitGrid(), doc.LineKind());
        if (!axis) {
            return Failure(axis.error().message.bytes);
        }
        ShowExtractedLines(doc, ExtractAroundAxis(doc.Lines(), *count, *axis, random, doc.LineDigits()));
    } else {
        ShowExtractedLines(doc, ExtractLines(doc.Lines(), *count, random));
    }
    // The number is read from the document after the extraction and is not simply the count asked
    // for.
    return Status(Format(Sjis("%d口抽出完了").c_str(), doc.CountAfterReduction()));
}

// One text per position the plan's lines hold, one digit each, from the
// first of them (千, 百, or 十 for ミニ); the texts of positions not given stay
// empty, which the axis check reports.
AxisTexts AxisTextsOf(std::string_view digits, LineKind kind)
{
    // The span says where the plan's digits lie among the game's positions. For ミニ it starts at
    // position 1 and counts 2, so "23" fills texts[1] and texts[2] and leaves texts[0] empty; for
    // ナンバーズ4 "1234" fills 0 to 3.
    const DigitSpan span = kind.Digits();
    // The length limit keeps first + k in the loop below within the span. Shorter texts pass, even
    // an empty one, for which all_of is true.
    if (digits.size() > static_cast<std::size_t>(span.count) || !std::ranges::all_of(digits, IsAsciiDigit)) {
        throw CLI::ValidationError("--axis: 軸数字を位ごとに1つずつ、" +
                                   PositionName(kind.game, span.first).bytes +
                                   "から指定してください: --axis " +
                                   (span.count == 4   ? "1234"
                                    : span.count == 3 ? "123"
                                                      : "23"));
    }
    AxisTexts texts;
    for (std::size_t k = 0; k < digits.size(); ++k) {
        texts[static_cast<std::size_t>(span.first) + k] = std::string(1, digits[k]);
    }
    return texts;
}

void AddExtract(CLI::App& app, CommandRun& run)
{
    auto arguments = std::make_shared<ExtractArguments>();
    CLI::App& command =
        *app.add_subcommand("extract", "N口をランダムに、または軸数字を中心に残します（「抽出」と同じ）")
             ->group(kPlanCommands);
    AddPlanPath(command, arguments->planPath);
    // Parsing settles only that this is an integer; its range depends on how many lines the plan
    // holds, so CheckExtractionCount judges it in ExtractLinesIn.
    command.add_option("-n", arguments->count, "残す口数")
        ->required()
        ->transform(DecimalInteger())
        ->type_name("N");
    AddPlanGame(command, arguments->game, [arguments](LineKind plan) {
        if (arguments->axisDigits) {
            arguments->axis = AxisTextsOf(*arguments->axisDigits, plan);
        }
    });
    command
        .add_option("--axis", arguments->axisDigits,
                    "位ごとの軸数字、千の位から: 1234（ナンバーズ3は百の位から: 123、ミニは十の位から: 23）")
        ->type_name("DDDD");
    AddSeed(command, arguments->seed);
    RunsWhenChosen(command, run, [arguments](const SettingsStore& settings) {
        // A plan that does not exist has no lines to keep, so a missing file is an error here,
        // unlike in creation.
        return ChangePlan(arguments->planPath, settings, MissingPlan::Fails,
                          [&](CKestrunDoc& doc) { return ExtractLinesIn(doc, *arguments); });
    });
}

// Has no game option, since a line's number means the same in either game and no other argument
// depends on it.
void AddDelete(CLI::App& app, CommandRun& run)
{
    struct DeleteArguments {
        std::string planPath;
        int lineNumber = 0;
    };
    auto arguments = std::make_shared<DeleteArguments>();
    CLI::App& command =
        *app.add_subcommand("delete", "買い目を1つ削除します（「削除」と同じ）")->group(kPlanCommands);
    AddPlanPath(command, arguments->planPath);
    command.add_option("--line", arguments->lineNumber, "買い目の番号、1から")
        ->required()
        ->transform(DecimalInteger())
        ->type_name("K");
    RunsWhenChosen(command, run, [arguments](const SettingsStore& settings) {
        return ChangePlan(
            arguments->planPath, settings, MissingPlan::Fails, [&](CKestrunDoc& doc) -> CommandResult {
                // Whether there is such a line can be told only from the document, so the parser
                // leaves that to DeleteLine. The number counts from 1 and is passed on as typed.
                if (const auto deleted = DeleteLine(doc, arguments->lineNumber); !deleted) {
                    return Failure(deleted.error().message.bytes);
                }
                return Status(Format(Sjis("%d番を削除しました").c_str(), arguments->lineNumber));
            });
    });
}

struct JudgeArguments {
    std::string planPath;
    PlanGame game{planPath};
    std::string winningNumber;
    std::optional<std::string> drawNumber;          // the plan's own when not given
    PerCategory<std::optional<std::string>> prizes; // the plan's own where not given
};

// Judges the plan's lines in a fixed order: check the prizes, store them, prepare with the winning
// number and draw, then judge and show. Prizes that were not given keep the value the plan has.
CommandResult JudgeLinesIn(CKestrunDoc& doc, const JudgeArguments& arguments)
{
    // The window checks each prize as it is typed, so a refused prize stops
    // the command before judging does.
    for (std::size_t k = 0; k < kPrizeCategories.size(); ++k) {
        if (arguments.prizes[k] && !IsValidPrizeText(*arguments.prizes[k], kPrizeCategories[k])) {
            return Failure(Sjis("入力された数値は正しくありません。"));
        }
    }
    // A second pass, so that no prize is stored until all have been checked. With a valid first
    // prize and a refused second one, the loop above returns and neither is set.
    for (std::size_t k = 0; k < kPrizeCategories.size(); ++k) {
        if (arguments.prizes[k]) {
            doc.SetPrize(k, *arguments.prizes[k]);
        }
    }
    const std::string drawNumber = arguments.drawNumber.value_or(doc.DrawNumber());
    if (const auto prepared = PrepareJudging(doc, arguments.winningNumber, drawNumber); !prepared) {
        return Failure(prepared.error().message.bytes);
    }
    // The winning number is read back from the document, so PrepareJudging has to succeed first.
    ShowJudgement(doc, JudgeLines(doc.Lines(), doc.Game(), doc.PlayType(), doc.WinningNumber()));
    return Status(Sjis("結果判定終了"));
}

void AddJudge(CLI::App& app, CommandRun& run)
{
    auto arguments = std::make_shared<JudgeArguments>();
    CLI::App& command =
        *app.add_subcommand("judge", "買い目を当選数字と照らし合わせます（「結果判定」と同じ）")
             ->group(kPlanCommands);
    AddPlanPath(command, arguments->planPath);
    command.add_option("--winning", arguments->winningNumber, "当選数字")
        ->required()
        ->transform(SjisArgument())
        ->type_name("DDDD");
    command.add_option("--draw", arguments->drawNumber, "開催回。指定しないときはプランの開催回")
        ->transform(SjisArgument())
        ->type_name("DRAW");
    AddPlanGame(command, arguments->game, [arguments](LineKind plan) {
        // Options are registered before the game is known, so --prize-mini is offered for both
        // games. Where ミニ is not sold, giving it is a usage error and is not silently ignored.
        if (!SellsPlayType(plan.game, PlayType::Mini) && arguments->prizes[CategoryIndex(HitKind::Mini)]) {
            RefuseForGame("--prize-mini", plan.game, "ミニの賞金はありません。");
        }
    });
    AddPrizeOptions(command, arguments->prizes,
                    "1口あたりの賞金、900,000 のように（指定しないときはプランの賞金）", kPrizeCategories);
    RunsWhenChosen(command, run, [arguments](const SettingsStore& settings) {
        return ChangePlan(arguments->planPath, settings, MissingPlan::Fails,
                          [&](CKestrunDoc& doc) { return JudgeLinesIn(doc, *arguments); });
    });
}

} // namespace

void AddPlanSubcommands(CLI::App& app, CommandRun& run)
{
    // The braced list needs a single element type, so all these functions must keep the same
    // signature. Commands are registered in this order.
    for (const auto add : {AddNew, AddCreate, AddExtract, AddDelete, AddJudge}) {
        add(app, run);
    }
}

} // namespace kestrun
