#include "cli/PlanSubcommands.h"

#include <algorithm>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "cli/CommandFiles.h"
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

void AddNew(CLI::App& app, CommandRun& run)
{
    auto planPath = std::make_shared<std::string>();
    CLI::App& command =
        *app.add_subcommand("new", "write an empty plan, as File New starts it")->group(kPlanCommands);
    AddPlanPath(command, *planPath);
    RunsWhenChosen(command, run, [planPath](const SettingsStore& settings) -> CommandResult {
        CKestrunDoc doc;
        doc.OnNewDocument(settings, Game::Numbers4);
        if (const auto saved = SavePlan(doc, *planPath); !saved) {
            return std::unexpected(saved.error());
        }
        return std::string();
    });
}

struct CreateArguments {
    std::string planPath;
    CreationRequest request;
    bool kReduction = false;
    std::optional<std::uint32_t> seed;
};

CommandResult CreatePatternsIn(CKestrunDoc& doc, const CreateArguments& arguments)
{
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
    if (outcome == CreationOutcome::Completed) {
        ShowCreatedLines(doc, std::move(lists));
    }
    return Status(Sjis("パターン作成終了"));
}

DigitGrid GridArgument(std::string_view text)
{
    const auto grid = ParseGridText(text);
    if (!grid) {
        throw CLI::ValidationError(
            "--grid takes four groups of digits separated by '/': --grid 0123456789/13/5/0");
    }
    return *grid;
}

void AddCreate(CLI::App& app, CommandRun& run)
{
    auto arguments = std::make_shared<CreateArguments>();
    CLI::App& command =
        *app.add_subcommand(
                "create",
                "create every pattern the grid allows, as パターン作成 does; a missing plan is started new")
             ->group(kPlanCommands);
    AddPlanPath(command, arguments->planPath);
    command
        .add_option_function<std::string>(
            "--grid", [arguments](const std::string& text) { arguments->request.grid = GridArgument(text); },
            "the ticked digits of each position, thousands first: 0123456789/13/5/0")
        ->required()
        ->type_name("DIGITS/DIGITS/DIGITS/DIGITS");
    AddPlayType(command, arguments->request.playType, "the play type; straight when not given");
    AddFlag(command, "--k-reduce", arguments->kReduction, "K削減 for the box or set play type");
    AddClassExclusions(command, arguments->request.ticked.exclusions);
    AddFlag(command, "--add", arguments->request.addMode,
            "add to the plan's lines instead of replacing them");
    AddSeed(command, arguments->seed);
    RunsWhenChosen(command, run, [arguments](const SettingsStore& settings) {
        return ChangePlan(arguments->planPath, settings, MissingPlan::StartsNew,
                          [&](CKestrunDoc& doc) { return CreatePatternsIn(doc, *arguments); });
    });
}

struct ExtractArguments {
    std::string planPath;
    int count = 0;
    std::optional<AxisTexts> axis;
    std::optional<std::uint32_t> seed;
};

CommandResult ExtractLinesIn(CKestrunDoc& doc, const ExtractArguments& arguments)
{
    const auto count = CheckExtractionCount(doc.Lines().Size(), arguments.count);
    if (!count) {
        return Failure(count.error().message.bytes);
    }
    RandomGenerator random(SeedOf(arguments.seed));
    if (arguments.axis) {
        // The axis digits must have been ticked in the grid of the last creation.
        const auto axis = CheckAxisTexts(*arguments.axis, doc.DigitGrid());
        if (!axis) {
            return Failure(axis.error().message.bytes);
        }
        ShowExtractedLines(doc, ExtractAroundAxis(doc.Lines(), *count, *axis, random));
    } else {
        ShowExtractedLines(doc, ExtractLines(doc.Lines(), *count, random));
    }
    return Status(Format(Sjis("%d口抽出完了").c_str(), doc.CountAfterReduction()));
}

// One text per position, one digit each; the texts of positions not given
// stay empty, which the axis check reports.
AxisTexts AxisTextsOf(std::string_view digits)
{
    if (digits.size() > kPositionCount || !std::ranges::all_of(digits, IsAsciiDigit)) {
        throw CLI::ValidationError("--axis takes one digit per position, thousands first: --axis 1234");
    }
    AxisTexts texts;
    for (std::size_t position = 0; position < digits.size(); ++position) {
        texts[position] = std::string(1, digits[position]);
    }
    return texts;
}

void AddExtract(CLI::App& app, CommandRun& run)
{
    auto arguments = std::make_shared<ExtractArguments>();
    CLI::App& command =
        *app.add_subcommand("extract", "keep N lines at random or around the axis digits, as 抽出 does")
             ->group(kPlanCommands);
    AddPlanPath(command, arguments->planPath);
    command.add_option("-n", arguments->count, "the number of lines to keep")
        ->required()
        ->transform(DecimalInteger());
    command
        .add_option_function<std::string>(
            "--axis", [arguments](const std::string& digits) { arguments->axis = AxisTextsOf(digits); },
            "the axis digit of each position, thousands first: 1234")
        ->type_name("DDDD");
    AddSeed(command, arguments->seed);
    RunsWhenChosen(command, run, [arguments](const SettingsStore& settings) {
        return ChangePlan(arguments->planPath, settings, MissingPlan::Fails,
                          [&](CKestrunDoc& doc) { return ExtractLinesIn(doc, *arguments); });
    });
}

void AddDelete(CLI::App& app, CommandRun& run)
{
    struct DeleteArguments {
        std::string planPath;
        int lineNumber = 0;
    };
    auto arguments = std::make_shared<DeleteArguments>();
    CLI::App& command = *app.add_subcommand("delete", "delete one line, as 削除 does")->group(kPlanCommands);
    AddPlanPath(command, arguments->planPath);
    command.add_option("--line", arguments->lineNumber, "the line number, from 1")
        ->required()
        ->transform(DecimalInteger());
    RunsWhenChosen(command, run, [arguments](const SettingsStore& settings) {
        return ChangePlan(
            arguments->planPath, settings, MissingPlan::Fails, [&](CKestrunDoc& doc) -> CommandResult {
                if (const auto deleted = DeleteLine(doc, arguments->lineNumber); !deleted) {
                    return Failure(deleted.error().message.bytes);
                }
                return Status(Format(Sjis("%d番を削除しました").c_str(), arguments->lineNumber));
            });
    });
}

struct JudgeArguments {
    std::string planPath;
    std::string winningNumber;
    std::optional<std::string> drawNumber;          // the plan's own when not given
    PerCategory<std::optional<std::string>> prizes; // the plan's own where not given
};

CommandResult JudgeLinesIn(CKestrunDoc& doc, const JudgeArguments& arguments)
{
    // The window checks each prize as it is typed, so a refused prize stops
    // the command before judging does.
    for (std::size_t k = 0; k < kPrizeCategories.size(); ++k) {
        if (arguments.prizes[k] && !IsValidPrizeText(*arguments.prizes[k], kPrizeCategories[k])) {
            return Failure(Sjis("入力された数値は正しくありません。"));
        }
    }
    for (std::size_t k = 0; k < kPrizeCategories.size(); ++k) {
        if (arguments.prizes[k]) {
            doc.SetPrize(k, *arguments.prizes[k]);
        }
    }
    const std::string drawNumber = arguments.drawNumber.value_or(doc.DrawNumber());
    if (const auto prepared = PrepareJudging(doc, arguments.winningNumber, drawNumber); !prepared) {
        return Failure(prepared.error().message.bytes);
    }
    ShowJudgement(doc, JudgeLines(doc.Lines(), doc.Game(), doc.PlayType(), doc.WinningNumber()));
    return Status(Sjis("結果判定終了"));
}

void AddJudge(CLI::App& app, CommandRun& run)
{
    auto arguments = std::make_shared<JudgeArguments>();
    CLI::App& command =
        *app.add_subcommand("judge", "judge the lines against a winning number, as 結果判定 does")
             ->group(kPlanCommands);
    AddPlanPath(command, arguments->planPath);
    command.add_option("--winning", arguments->winningNumber, "the winning number")
        ->required()
        ->transform(SjisArgument())
        ->type_name("DDDD");
    command.add_option("--draw", arguments->drawNumber, "the draw number; the plan's when not given")
        ->transform(SjisArgument());
    AddPrizeOptions(command, arguments->prizes,
                    "the prize per line as typed in the window; the plan's when not given");
    RunsWhenChosen(command, run, [arguments](const SettingsStore& settings) {
        return ChangePlan(arguments->planPath, settings, MissingPlan::Fails,
                          [&](CKestrunDoc& doc) { return JudgeLinesIn(doc, *arguments); });
    });
}

} // namespace

void AddPlanSubcommands(CLI::App& app, CommandRun& run)
{
    for (const auto add : {AddNew, AddCreate, AddExtract, AddDelete, AddJudge}) {
        add(app, run);
    }
}

} // namespace kestrun
