#include "cli/PlanTextSubcommands.h"

#include <memory>
#include <string_view>
#include <utility>

#include "cli/CommandFiles.h"
#include "cli/GridText.h"
#include "document/TextReports.h"
#include "settings/SettingsStore.h"

namespace kestrun {

namespace {

// Every field of the plan as "name: value", then its lines and result texts.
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

void AddShow(CLI::App& app, CommandRun& run)
{
    auto planPath = std::make_shared<std::string>();
    CLI::App& command = *app.add_subcommand("show", "print every field of a plan, its lines and its result")
                             ->group(kPlanCommands);
    AddPlanPath(command, *planPath);
    RunsWhenChosen(command, run, [planPath](const SettingsStore& settings) -> CommandResult {
        const auto doc = LoadPlan(*planPath, settings, MissingPlan::Fails);
        if (!doc) {
            return std::unexpected(doc.error());
        }
        return ShowText(*doc);
    });
}

struct ReportArguments {
    std::string planPath;
    bool purchaseList = false;
    bool result = false;
    std::string outputPath;
};

CommandResult WritePlanReport(const ReportArguments& arguments, const PrintSettingsSource& settings)
{
    const auto doc = LoadPlan(arguments.planPath, settings, MissingPlan::Fails);
    if (!doc) {
        return std::unexpected(doc.error());
    }
    const ReportPieces pieces = arguments.result
                                    ? BuildResultReport(ResultFieldsOf(*doc), doc->m_lines, doc->m_hitKinds)
                                    : BuildPurchaseList(doc->m_drawNumber, doc->m_lines);
    if (const auto written = WriteReport(arguments.outputPath, pieces); !written) {
        return Failure(written.error().message.bytes);
    }
    return std::string();
}

void AddReport(CLI::App& app, CommandRun& run)
{
    auto arguments = std::make_shared<ReportArguments>();
    CLI::App& command =
        *app.add_subcommand("report", "write the purchase list or the result report (Shift-JIS, CR LF)")
             ->group(kPlanCommands);
    AddPlanPath(command, arguments->planPath);
    CLI::App& kind = *command.add_option_group("report", "which report to write");
    AddFlag(kind, "--purchase-list", arguments->purchaseList, "the purchase list");
    AddFlag(kind, "--result", arguments->result, "the result report");
    kind.require_option(1);
    command.add_option("OUT.txt", arguments->outputPath, "the report file")->required();
    RunsWhenChosen(command, run, [arguments](const SettingsStore& settings) {
        return WritePlanReport(*arguments, settings);
    });
}

} // namespace

void AddPlanTextSubcommands(CLI::App& app, CommandRun& run)
{
    AddShow(app, run);
    AddReport(app, run);
}

} // namespace kestrun
