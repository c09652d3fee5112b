#include "cli/AnalysisSubcommand.h"

#include <memory>
#include <optional>
#include <span>
#include <utility>

#include "analysis/AnalysisExport.h"
#include "analysis/DatabaseAnalysis.h"
#include "analysis/StatisticsTitles.h"
#include "cli/AnalysisSource.h"
#include "cli/CommandFiles.h"

namespace kestrun {

namespace {

// The columns the window shows before it repeats the digit.
constexpr std::size_t kShownColumns = kTrailingDigitColumn;

std::string TabSeparated(std::span<const SjisText> cells)
{
    std::string line;
    for (const SjisText& cell : cells) {
        line.append(ToUtf8(cell)).append("\t");
    }
    line.back() = '\n';
    return line;
}

// The four position lists as the analysis window first shows them: a title
// line and the rows of digits 0 to 9, the cells separated by tabs.
std::string PositionListsText(const PositionListRows& lists)
{
    std::string text;
    for (int position = 0; position < kPositionCount; ++position) {
        const StatisticsTitles titles = StatisticsTitlesOf(position);
        text += (position == 0 ? "" : "\n") + TabSeparated(std::span(titles).first(kShownColumns));
        for (const StatisticsRow& row : lists[static_cast<std::size_t>(position)]) {
            text += TabSeparated(std::span(row).first(kShownColumns));
        }
    }
    return text;
}

struct AnalyzeArguments {
    AnalysisSource source;
    std::optional<std::string> textReportPath;
    std::optional<std::string> csvPath;
};

CommandResult Analyse(const AnalyzeArguments& arguments)
{
    auto database = LoadDatabaseFile(arguments.source.history);
    if (!database) {
        return std::unexpected(database.error());
    }
    const int startDrawNumber = StartDrawNumberIn(arguments.source, *database);
    if (const auto analysed = AnalyseDatabase(*database, startDrawNumber, [](int) {}); !analysed) {
        return Failure(analysed.error().message.bytes);
    }
    const PositionListRows lists = StatisticsListsOf(*database);
    const std::pair<const std::optional<std::string>&, SjisText> exports[] = {
        {arguments.textReportPath, BuildAnalysisTextReport(startDrawNumber, lists)},
        {arguments.csvPath, BuildAnalysisCsv(lists)},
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

} // namespace

void AddAnalysisSubcommand(CLI::App& app, CommandRun& run)
{
    auto arguments = std::make_shared<AnalyzeArguments>();
    CLI::App& command =
        *app.add_subcommand("analyze", "データベースを開始回から分析し、4つの位の一覧を表示します")
             ->group(kAnalysisCommands);
    AddAnalysisSource(command, arguments->source);
    command
        .add_option("--text", arguments->textReportPath, "テキストレポートを書き出します（Shift-JIS、CR LF）")
        ->type_name("FILE");
    command.add_option("--csv", arguments->csvPath, "CSVファイルを書き出します（Shift-JIS、CR LF）")
        ->type_name("FILE");
    RunsWhenChosen(command, run, [arguments](const SettingsStore&) { return Analyse(*arguments); });
}

} // namespace kestrun
